#pragma once

#include <thread>

// Reads the system's font configuration on a second thread while the main one
// connects to the display. The window's first text would otherwise read it on
// the main thread: dozens of configuration files and the cache of every
// installed font, the largest single part of the start. Qt later finds the
// configuration loaded and goes on from there.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits for the reading to end. Call it before anything measures or draws
    // text, so that Qt does not start a second reading alongside.
    void Finish();

private:
    std::thread reader;
};
