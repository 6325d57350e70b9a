#include "guard.h"

#include <cstdio>

namespace {
ErrorReporter& currentReporter()
{
    static ErrorReporter reporter;
    return reporter;
}
}

void setErrorReporter(ErrorReporter reporter)
{
    currentReporter() = std::move(reporter);
}

void reportError(const std::exception& error)
{
    if (currentReporter())
        currentReporter()(error.what());
    else
        std::fprintf(stderr, "%s\n", error.what());
}
