#pragma once
// A status text too long for its row, broken into rows at its separators
// (" · ", " | ", " │ ") so that no part of a reading is cut: each row as full as
// it fits, the separator at a break left out. A part longer than a row
// stands alone on its row.
#include <QFontMetrics>
#include <QStringList>

QStringList wrappedAtSeparators(const QString& text, int width, const QFontMetrics& metrics);
