#pragma once
// Every event handler is entered through guarded(): an error ends that handler
// only and goes to the given sink (the error box, in the program). Qt never
// sees an exception.
#include <exception>
#include <functional>

using ErrorSink = std::function<void(const std::exception& error)>;

// Hands the error to sink, or its text to stderr when there is none.
void reportError(const ErrorSink& sink, const std::exception& error);

template <class Handler>
void guarded(const ErrorSink& sink, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(sink, error);
    }
}
