#pragma once
// A sweep as CSV, for whoever reads it in a spreadsheet or a script.
#include "scope/mathchannel.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QByteArray>

#include <optional>

// A "sample,bit,volt" header, then one row per sample (its place on the
// sample axis, from 0; volts with three decimals), LF line ends. With a sample rate, a fourth column time_s: the
// sample's time in seconds from the trigger sample (in roll, the newest).
// A sweep of two channels adds channel B's bit_b and volt_b (on B's scale) at
// the end, and a math channel, where chosen, its bit_math (in A's bits, not
// halved as drawn) and volt_math after them. A mean of sweeps adds its finer
// values last, bit_fine (and bit_b_fine), whose nearest bits the bit columns are.
// The "bit" column of such a CSV (or of any comma-separated one with that
// column named in its first line), at most limit samples; throws Exception
// with the reason where a row holds no whole count of a byte or a 16-bit word
// (-32768 to 65535).
std::vector<Sample> sweepCsvBits(const QByteArray& csv, std::size_t limit);
// The samples a second of such a CSV, from its time_s column's first and last
// rows; none without the column or two rows that differ in time.
std::optional<double> sweepCsvRate(const QByteArray& csv);

QByteArray sweepCsv(const Sweep& sweep, const VoltScales& scales, std::optional<double> samplesPerSecond = std::nullopt,
    const MathChoice& math = {});
