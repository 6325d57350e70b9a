// Status texts broken into rows at their separators, none cut.
#include "display/textwrap.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
TEST(TextWrap, BreaksAtSeparatorsAsFullAsEachRowFits)
{
    // Qt needs a QApplication before fonts can be measured, so the metrics are taken inside the
    // test and not at namespace scope.
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("Pegel A 1.17 V · B 3.91 V | A 17.19 ms · B 34.55 ms · Δt 17.36 ms");
    // Limits are measured with the metrics the wrap itself gets, so they follow whatever font the
    // machine has.
    const auto width = [&](const char* shown) { return metrics.horizontalAdvance(QString::fromUtf8(shown)); };
    struct Case {
        int width;
        QStringList rows;
    };
    // Apart from the last, each limit is exactly the width of its first row, so a row that just
    // fills the width must still fit. A separator at a break, "|" or "·", shows in neither row.
    const Case cases[] = {
        {width("Pegel A 1.17 V · B 3.91 V | A 17.19 ms · B 34.55 ms · Δt 17.36 ms"), {text}},
        {width("Pegel A 1.17 V · B 3.91 V | A 17.19 ms"),
            {QStringLiteral("Pegel A 1.17 V · B 3.91 V | A 17.19 ms"), QStringLiteral("B 34.55 ms · Δt 17.36 ms")}},
        {width("Pegel A 1.17 V · B 3.91 V"),
            {QStringLiteral("Pegel A 1.17 V · B 3.91 V"), QStringLiteral("A 17.19 ms · B 34.55 ms"),
                QStringLiteral("Δt 17.36 ms")}},
        // Narrower than a part: each part alone, uncut.
        {width("Pegel"),
            {QStringLiteral("Pegel A 1.17 V"), QStringLiteral("B 3.91 V"), QStringLiteral("A 17.19 ms"),
                QStringLiteral("B 34.55 ms"), QStringLiteral("Δt 17.36 ms")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrappedAtSeparators(text, c.width, metrics), c.rows) << c.width;
    // Empty text gives one empty row, not an empty list.
    EXPECT_EQ(wrappedAtSeparators(QString(), 10, metrics), QStringList {QString()});
    EXPECT_EQ(wrappedAtSeparators(QStringLiteral("one part"), 1, metrics), QStringList {QStringLiteral("one part")});
}
}
