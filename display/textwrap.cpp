/*
 * Splits the text at its separators, then fills rows greedily, measuring each candidate row in the
 * given font.
 */
#include "display/textwrap.h"

#include <QRegularExpression>

QStringList wrappedAtSeparators(const QString& text, int width, const QFontMetrics& metrics)
{
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
        return {text};
    // Each part keeps the separator before it, so that a row joins them as they were.
    static const QRegularExpression separator(QStringLiteral("\\s+[\u00B7|\u2502]\\s+"));
    QStringList parts;
    // The empty first entry keeps separators[i] the one before parts[i].
    QStringList separators {QString()};
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = separator.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        parts << text.mid(from, match.capturedStart() - from);
        separators << match.captured();
        from = match.capturedEnd();
    }
    parts << text.mid(from);
    QStringList rows;
    QString row;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString longer = row.isEmpty() ? parts[i] : row + separators[i] + parts[i];
        // An empty row takes its part unmeasured, however wide. With room for two parts, "a | b |
        // c" becomes "a | b" and "c".
        if (row.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            row = longer;
            continue;
        }
        rows << row;
        row = parts[i];
    }
    // The loop leaves the last row open.
    rows << row;
    return rows;
}
