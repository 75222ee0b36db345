#pragma once

#include <memory>

// What the program needs of the platform it runs on around its start. Each
// platform has its own source file beside this one; CMake picks the one to build.
class PlatformStart {
public:
    // First thing in main, before the command line is read.
    static void PrepareOutput();

    // Just before the application object, with the program's arguments.
    PlatformStart(int argc, char** argv);
    ~PlatformStart();

    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // Right after the application object exists, before the window is made.
    void ApplicationReady();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
