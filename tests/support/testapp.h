#pragma once
// What tests that run an event loop share: pumping events, counting
// descriptors and threads, and errors recorded instead of shown.
#include "base/guard.h"

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

// Handles events until done() holds or the time is up; returns done().
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Handles events for the given time.
void pumpFor(std::chrono::milliseconds time);

// Descriptors open in this process, and its threads.
int openDescriptorCount();
int threadCount();

// A sink for the errors that handlers raise, and what it got since the last call.
struct RecordedError {
    QString text;
};
ErrorSink recordingSink();
std::vector<RecordedError> takeRecordedErrors();
