#pragma once
// Every event handler is entered through guarded(): an error ends that handler
// only, and reaches the one reporter the application object installs. Qt never
// sees an exception.
#include <exception>
#include <functional>
#include <string>

using ErrorReporter = std::function<void(const std::string& message)>;

void setErrorReporter(ErrorReporter reporter);
void reportError(const std::exception& error);

template <class Handler>
void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(error);
    }
}
