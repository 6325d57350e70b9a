#pragma once
// A sweep as CSV, for whoever reads it in a spreadsheet or a script.
#include "scope/fullscale.h"
#include "scope/mathchannel.h"
#include "scope/sweep.h"

#include <QByteArray>

#include <optional>

// A "sample,bit,volt" header, then one row per sample (volts with three
// decimals), LF line ends. With a sample rate, a fourth column time_s: the
// sample's time in seconds from the trigger sample (in roll, the newest).
// A sweep of two channels adds channel B's bit_b and volt_b at the end, and a
// math channel, where chosen, its bit_math and volt_math (in true bits) after them.
QByteArray sweepCsv(const Sweep& sweep, const VoltScale& scale, std::optional<double> samplesPerSecond = std::nullopt,
    MathOperation math = MathOperation::Off);
