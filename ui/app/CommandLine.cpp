/*
 * Walks the arguments once, left to right, and turns them into an exit status or into nothing. The
 * first argument it can't accept ends the walk with a message and status 2. Help and version are
 * only noted on the way and answered after the loop, so a bad argument anywhere wins over them.
 * Qt's options are checked against a table, which also tells whether the next argument is a value
 * to step over.
 */
#include "CommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int UsageError = 2;

struct QtOption {
    std::string_view name; // without its dash
    // When true, the following argument belongs to this option and is not examined on its own.
    bool takesValue;
};

// The options Qt's application object takes from the command line, in either
// the one-dash or the two-dash form. The last group belongs to Qt's X11 platform.
constexpr QtOption QtOptions[] = {
    {"platform", true},      {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},        {"qwindowgeometry", true},    {"qwindowtitle", true},
    {"qwindowicon", true},   {"session", true},            {"style", true},
    {"stylesheet", true},    {"qmljsdebugger", true},      {"reverse", false},
    {"testability", false},  {"widgetcount", false},       {"qdevel", false},
    {"qdebug", false},
    {"display", true},       {"name", true},               {"visual", true},
    {"geometry", true},      {"title", true},              {"icon", true},
    {"nograb", false},       {"dograb", false},
};
// These three Qt also takes as -option=value.
constexpr std::string_view QtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

// Matches the whole name, case included. The pointer leads into the constant table, so it stays
// valid; null means the name is not listed.
const QtOption* FindQtOption(std::string_view name)
{
    for (const QtOption& option : QtOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

bool IsQtOptionWithValueAttached(std::string_view name)
{
    const auto equals = name.find('=');
    if (equals == std::string_view::npos)
        return false;
    // For "style=fusion" the equals sign is at 5 and "style" matches; "platform=xcb" matches none
    // and ends as an unknown option.
    for (const std::string_view option : QtOptionsWithEquals)
        if (name.substr(0, equals) == option)
            return true;
    return false;
}

std::string ProgramName(int argc, char** argv)
{
    // A caller may start a program with no arguments at all, and a string_view must not be made
    // from a null pointer.
    std::string_view path = argc > 0 && argv[0] ? argv[0] : "transform2d";
    const auto slash = path.find_last_of("/\\");
    // In "/usr/bin/transform2d" the last slash is at 8, so 9 characters go. A bare name is kept
    // whole.
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    return std::string(path);
}

void PrintHelp(const std::string& program)
{
    std::printf("Usage: %s [OPTION]...\n"
                "Turns and scales a figure on a coordinate plane: a window with the axes,\n"
                "a parallelogram, a slider that turns it and a factor that scales it.\n"
                "\n"
                "  -h, --help     show this help and exit\n"
                "      --version  show the program's name and version and exit\n"
                "\n"
                "Qt's own options work as in every Qt program, among them\n"
                "  -platform NAME, -style NAME, -reverse and -qwindowgeometry WxH+X+Y.\n",
                program.c_str());
}

int UsageFailure(const std::string& program, const std::string& what)
{
    std::fprintf(stderr, "%s: %s; see '%s --help'\n", program.c_str(), what.c_str(), program.c_str());
    return UsageError;
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv)
{
    const std::string program = ProgramName(argc, argv);
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The length test comes first: it turns away an empty argument and a lone "-", and makes
        // reading the first two characters valid here and below.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-')
            return UsageFailure(program, "unexpected argument '" + std::string(argument) + "'");
        if (argument == "--") {
            // The program takes no positional arguments, so "--" is accepted but whatever follows
            // it is an error.
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else {
            // Qt reads its options with one dash or two.
            std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
            if (const QtOption* option = FindQtOption(name)) {
                // The increment steps over the value, so in "-title --help" the second word is a
                // title and no request for help. If the option came last, the index reaches argc
                // and the value is missing.
                if (option->takesValue && ++i == argc)
                    return UsageFailure(program, "option '" + std::string(argument) + "' needs a value");
            } else if (!IsQtOptionWithValueAttached(name) && !name.starts_with("psn_")) {
                // (-psn_... is the process serial number macOS's Finder may add.)
                return UsageFailure(program, "unknown option '" + std::string(argument) + "'");
            }
        }
    }
    // Help goes first: with both options given, only the help is printed.
    if (help) {
        PrintHelp(program);
        return 0;
    }
    if (version) {
        std::printf("%s %s\n", TRANSFORM2D_NAME, TRANSFORM2D_VERSION);
        return 0;
    }
    return std::nullopt;
}
