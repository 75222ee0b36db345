#pragma once

#include <string>
#include <string_view>

namespace core {

// The title an application goes by when none is set: its executable's file name
// up to the first full stop, the first character kept as it is and every later
// letter in lower case ("/usr/bin/transform2d" gives "transform2d",
// "TRANSFORM2D.EXE" gives "Transform2d"). Takes and returns UTF-8; only ASCII
// letters change case.
std::string ApplicationTitle(std::string_view executablePath);

} // namespace core
