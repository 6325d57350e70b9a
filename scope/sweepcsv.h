#pragma once
// A sweep as CSV, for whoever reads it in a spreadsheet or a script.
#include "scope/sweep.h"

#include <QByteArray>

// A "sample,bit,volt" header, then one row per sample (volts with three
// decimals), LF line ends.
QByteArray sweepCsv(const Sweep& sweep);
