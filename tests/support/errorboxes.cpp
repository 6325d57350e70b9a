/*
 * Keeps error boxes in one process-wide list. The shared reporter's callback appends to it and
 * takeErrorBoxes() swaps it out, so a second take with no new box in between returns nothing.
 */
#include "tests/support/errorboxes.h"

#include "app/errorreporter.h"

namespace {
std::vector<RecordedBox>& boxes()
{
    static std::vector<RecordedBox> recorded;
    return recorded;
}
}

const ErrorReporter& testErrors()
{
    static const ErrorReporter reporter = [] {
        ErrorReporter errors;
        errors.setErrorBox([](const QString& title, const QString& text, const QString& hint) {
            boxes().push_back({title, text, hint});
        });
        return errors;
    }();
    return reporter;
}

std::vector<RecordedBox> takeErrorBoxes()
{
    std::vector<RecordedBox> taken;
    taken.swap(boxes());
    return taken;
}
