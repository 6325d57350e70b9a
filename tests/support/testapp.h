#pragma once
// The test program's error reporter: error boxes are recorded instead of shown.
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class ErrorReporter;

struct RecordedBox {
    QString title;
    QString text;
    QString hint;
};

// The reporter whose boxes are recorded.
const ErrorReporter& testErrors();
// The boxes shown since the last call, oldest first.
std::vector<RecordedBox> takeErrorBoxes();

// Handles events until done() holds or the time is up; returns done().
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Handles events for the given time.
void pumpFor(std::chrono::milliseconds time);

// Descriptors open in this process, and its threads.
int openDescriptorCount();
int threadCount();
