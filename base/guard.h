#pragma once
// Every event handler is entered through guarded(): an error ends that handler
// only and goes to the given sink (the error box, in the program). Qt never
// sees an exception.
#include <exception>
#include <functional>
#include <string>

using ErrorSink = std::function<void(const std::string& message)>;

// Hands the error's text to sink, or to stderr when there is none.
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
