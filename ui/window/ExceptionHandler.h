#pragma once

#include <exception>
#include <utility>

// The application-wide exception handler. Qt's event loop must never be crossed
// by an exception, so every event handler of the program runs through Guarded,
// which hands anything it throws to HandleException; the program then carries on.

// Shows the error in a modal box titled with the application title and waits for
// the user to dismiss it.
void HandleException(std::exception_ptr error);

template <typename Handler>
void Guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}
