#pragma once

#include <string>
#include <string_view>

namespace core {

// The title an application goes by when none is set: its executable's file name
// up to the first full stop, with the first letter kept upper case and every
// later letter lower case ("/usr/bin/transform2d" gives "Transform2d").
// Takes and returns UTF-8; only ASCII letters change case.
std::string ApplicationTitle(std::string_view executablePath);

} // namespace core
