#pragma once
// "Automatisch einstellen" (F8, --autoset), first in "Extras": a stable
// picture of an unknown signal from the last second of the stream. It sets
// the level to the middle of the signal's range, the rising edge, a sweep of
// three periods with a tenth before the trigger, roll off and the zoom back;
// the status line says what it set, or why it set nothing.
#include <QObject>

class CaptureTools;
class QMenu;
class StatusLine;
class StepSlider;
class TimeBaseMenu;

class AutoSetItem : public QObject {
    Q_OBJECT
public:
    AutoSetItem(QMenu& extras, StatusLine& status, StepSlider& level, CaptureTools& tools, TimeBaseMenu& timeBase);

    void run();
    // Runs once a second's stream can have come (the command line's).
    Q_INVOKABLE void runSoon();
    // After Start, that second.
    static constexpr int SoonMs = 1500;

private:
    StatusLine& m_status;
    StepSlider& m_level;
    CaptureTools& m_tools;
    TimeBaseMenu& m_timeBase;
};
