/*
 * Reports what guarded() catches, testing the sink first because calling an empty one throws.
 */
#include "base/guard.h"

#include <cstdio>

void reportError(const ErrorSink& sink, const std::exception& error)
{
    if (sink)
        sink(error);
    else
        std::fprintf(stderr, "%s\n", error.what());
}
