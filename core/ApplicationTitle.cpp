/*
 * Derives a title from an executable's path by cutting off directories and extensions, then
 * lowering letter case.
 */
#include "ApplicationTitle.h"

namespace core {

std::string ApplicationTitle(std::string_view executablePath)
{
    std::string_view name = executablePath;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Searched after the directories are gone, so their dots don't count; ".exe" gives an empty
    // title.
    if (const auto dot = name.find('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);

    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        char& c = title[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return title;
}

} // namespace core
