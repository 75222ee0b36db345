#pragma once

// When no display can be opened, Qt ends the process with a long message that
// suggests reinstalling the program, and an abort. While a DisplayFailure
// object lives, that ending becomes one line on standard error that names the
// display that was tried, and exit status 1. Messages of the platform layer are
// held back meanwhile: on success they are passed on as usual, on failure the
// one line replaces them. Other messages pass straight through.
//
// Make one just before the application object, with the program's arguments,
// and let it go once the application object exists.
class DisplayFailure {
public:
    DisplayFailure(int argc, char** argv);
    ~DisplayFailure();

    DisplayFailure(const DisplayFailure&) = delete;
    DisplayFailure& operator=(const DisplayFailure&) = delete;
};
