// Windows.

#include "PlatformStart.h"

#include <windows.h>

#include <cstdio>

struct PlatformStart::Parts {};

namespace {

// Whether the standard handle leads nowhere: neither a console, a file nor a pipe.
bool Unconnected(DWORD handle)
{
    const HANDLE standard = GetStdHandle(handle);
    return standard == nullptr || standard == INVALID_HANDLE_VALUE || GetFileType(standard) == FILE_TYPE_UNKNOWN;
}

} // namespace

// A GUI program started from a console has no standard output of its own: what
// --help and --version print goes to the console it was started from. Output
// sent to a file or a pipe stays there.
void PlatformStart::PrepareOutput()
{
    const bool outputUnconnected = Unconnected(STD_OUTPUT_HANDLE);
    const bool errorUnconnected = Unconnected(STD_ERROR_HANDLE);
    if (!(outputUnconnected || errorUnconnected) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (outputUnconnected)
        (void)std::freopen("CONOUT$", "w", stdout);
    if (errorUnconnected)
        (void)std::freopen("CONOUT$", "w", stderr);
}

PlatformStart::PlatformStart(int, char**) : parts(std::make_unique<Parts>()) {}

PlatformStart::~PlatformStart() = default;

void PlatformStart::ApplicationReady() {}
