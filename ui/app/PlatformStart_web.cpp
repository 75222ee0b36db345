// A web page, through Qt for WebAssembly.

#include "PlatformStart.h"

#include "PageAccessibility.h"

struct PlatformStart::Parts {};

void PlatformStart::PrepareOutput() {}

PlatformStart::PlatformStart(int argc, char** argv) : parts(std::make_unique<Parts>())
{
    // A page runs no file, and the runtime calls the program "./this.program";
    // the error box's title comes from the program's name.
    static char name[] = TRANSFORM2D_NAME;
    if (argc > 0)
        argv[0] = name;
}

PlatformStart::~PlatformStart() = default;

void PlatformStart::ApplicationReady()
{
    MirrorAccessibilityIntoPage();
}
