#pragma once
// The texts of the status line's fields, from plain figures. Numbers always
// use "." as the axes do.
#include "scope/driverlosses.h"
#include "scope/frequencycounter.h"
#include "scope/fullscale.h"
#include "scope/sweepengine.h"
#include "scope/sweepmeasurement.h"
#include "scope/voltscales.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// "Geschlossen", or the open device and its rate.
QString portFieldText(bool open, const std::string& devicePath, std::int32_t baudRate);

struct FlowFigures {
    bool open = false;
    bool dataInLastSecond = false;
    double bytesPerSecond = 0;
    double sweepsPerSecond = 0;
    // Bytes the driver lost or found damaged since Start.
    DriverLosses losses;
    // Roll: the samples the window shows, and the rate they span a time at.
    std::optional<std::int32_t> rollSamples;
    std::optional<double> samplesPerSecond;
    // A long sweep shown as it fills: how much of it is recorded.
    std::optional<int> filledPercent;
    // Channels the stream's lines bring beyond those shown.
    int unshownChannels = 0;
};
// Empty while closed; "Keine Daten" when nothing arrived for a second; in
// roll the window's span instead of the sweeps per second; the driver's
// losses since Start after it, when there are any; the channels not shown.
QString flowFieldText(const FlowFigures& flow);

enum class TriggerState {
    Closed, // the level alone
    NoData, // open, nothing arriving
    Triggered, // sweeps recorded in the last second
    Waiting, // data flows, no trigger fired in the last second
    Held, // a single shot's sweep is shown; Start arms the next
    Halted, // stopped with the port kept open; Start goes on
    Filling, // data flows, the part before the trigger is not full yet
    Swapped, // the samples stay constant while the filler bytes vary
    TextLines, // the board prints lines of text where samples are read
};
struct TriggerFigures {
    int level = int(SweepEngine::StartLevel);
    TriggerState state = TriggerState::Closed;
    int signalLow = 0; // the samples seen while waiting
    int signalHigh = 0;
    TriggerMode mode = TriggerMode::Level; // the edges show as an arrow before the level
    bool autoRun = false;
    // The holdoff after each sweep, in samples; shown in ms where the rate is known.
    std::int32_t holdoff = 0;
    std::optional<double> samplesPerSecond = std::nullopt;
    // Roll: no trigger, the level and state are left out.
    bool roll = false;
    // The sample rate every readout uses, named wherever known, and where it
    // comes from: set (or stated), or measured with its relative uncertainty.
    // showRate: say so where it is not known (the time axis wants it).
    bool showRate = false;
    bool rateSet = false;
    std::optional<double> rateUncertainty = std::nullopt;
    // With two channels, the label of the channel the trigger tests, before
    // the arrow ("Trigger B↑ 128"); empty with one.
    QString source = QString();
};
QString triggerFieldText(const TriggerFigures& trigger, const VoltScale& scale);

// Empty without a sweep; the frequency needs the period and the sample rate.
// lossy marks a sweep during whose recording the driver lost bytes. The
// stream's counter, where given, gives the period instead of the sweep: "–"
// where its periods spread, and "Unterabtastung?" below four samples a period.
QString measurementFieldText(const std::optional<SweepMeasurement>& sweep, const VoltScale& scale,
    std::optional<double> samplesPerSecond, bool lossy = false,
    const std::optional<FrequencyReading>& counter = std::nullopt);

// One channel's figures in short, for a status line that shows two side by
// side: "A  Vpp 3.52 V  Mittel 1.76 V  f 100.0 Hz".
QString channelFieldText(const QString& name, const std::optional<SweepMeasurement>& sweep, const VoltScale& scale,
    std::optional<double> samplesPerSecond, const std::optional<FrequencyReading>& counter = std::nullopt);

// A position in the sweep (in samples from its left end) and the trace's
// value there, which a cursor or the pointer reads.
struct TracePoint {
    double position = 0;
    // The trace's level there, between samples as drawn; none where the
    // sweep has no sample.
    std::optional<double> bits;
    // Channel B's there, with two channels: written after A's, " / 1.20 V".
    std::optional<double> bitsB = std::nullopt;
    // The channels beside A and B there (C on), at A's scale, after B's.
    std::vector<double> more = {};
};
// Times count from the trigger sample (triggerPosition; in roll, from the
// right end) in the unit the span reads well in; without a sample rate the
// positions are samples. "A 12.35 ms 2.51 V · B 20.05 ms 4.40 V · Δt 7.70 ms ·
// 1/Δt 130 Hz · ΔV 1.89 V"; with two channels each level and ΔV A's, then
// B's after " / ".
QString cursorFieldText(const TracePoint& a, const TracePoint& b, double zeroPosition,
    std::optional<double> samplesPerSecond, const VoltScales& scales);
// The level cursors, bits on A's scale: "Pegel A 1.25 V · B 3.75 V · ΔV 2.50 V".
QString levelCursorFieldText(double a, double b, const VoltScale& scale);
// What the right button places while the pointer is over the plot, for the
// cursors that are on: "Rechtsklick A · Umschalt+Rechtsklick B · Tab wechselt".
QString cursorHintText(bool times, bool levels);
// "Zeiger 12.35 ms · 140 Bit 2.73 V", with two channels " / 60 Bit 1.17 V".
QString pointerFieldText(
    const TracePoint& at, double zeroPosition, std::optional<double> samplesPerSecond, const VoltScales& scales);
