#pragma once
// "Automatisch einstellen": a stable picture of an unknown signal from the
// last second of the stream, as a bench scope's Auto-Set button gives one: the
// level in the middle of the signal's range, the rising edge, a sweep that
// shows three periods (the designed 500 samples where no period shows) and a
// tenth of it before the trigger. A signal that barely moves, or noise without
// a period, gets the reason instead, and nothing is to change.
#include "scope/frequencycounter.h"

#include <QString>

#include <cstdint>
#include <optional>

struct AutoSetting {
    int level = 0;
    std::int32_t length = 0;
    std::optional<double> periodSamples; // none where no period showed
    static constexpr int PreTriggerPercent = 10;
};

struct AutoSetOutcome {
    std::optional<AutoSetting> setting;
    QString reason; // why not, where there is no setting
};

// From the stream counter's reading over the last second.
AutoSetOutcome autoSet(const FrequencyReading& reading);

// What the status line says of it: "Automatisch: Pegel 128, steigende Flanke,
// 750 Samples (3 Perioden), Vortrigger 10 %", or the reason.
QString autoSetText(const AutoSetOutcome& outcome);
