#pragma once
// The program's error reporter in tests: its boxes are recorded instead of shown.
#include <QString>

#include <vector>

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
