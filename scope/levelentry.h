#pragma once
// A trigger level as a user types it: a whole number of bits ("105") or a
// voltage with its unit ("2,05 V", "2.05v"), the latter at the reference
// voltage that the span's counts stand for. Nothing for anything else or for
// a level outside the span (0..255 for bytes).
#include "scope/fullscale.h"

#include <QString>

#include <optional>

std::optional<int> levelFromEntry(const QString& text, double fullScaleVolts, const SampleSpan& span = {});
