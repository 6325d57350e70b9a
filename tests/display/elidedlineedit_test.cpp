// The boxes' edit field: the end of a long path stays visible without the focus.
#include "display/elidedlineedit.h"
#include "tests/support/testapp.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
TEST(ElidedLineEdit, ShowsTheEndOfALongTextAndTheWholeInItsTooltip)
{
    QWidget window;
    auto* field = new ElidedLineEdit(&window);
    auto* other = new QLineEdit(&window);
    field->setGeometry(0, 0, 80, 24);
    other->setGeometry(0, 30, 80, 24);
    window.show();
    other->setFocus();

    field->setText(QStringLiteral("COM3"));
    EXPECT_EQ(field->shownText(), "COM3");
    EXPECT_TRUE(field->toolTip().isEmpty());

    const QString path = QStringLiteral("/dev/serial/by-id/usb-Board_0123456789-if00");
    field->setText(path);
    EXPECT_TRUE(field->shownText().startsWith(QChar(0x2026))) << field->shownText().toStdString();
    EXPECT_TRUE(field->shownText().endsWith(QStringLiteral("-if00")));
    EXPECT_EQ(field->toolTip(), path);
    // What is painted without the focus differs from the plain field's cut-off piece.
    QLineEdit plain(path);
    plain.resize(field->size());
    plain.setCursorPosition(int(path.size()));
    EXPECT_NE(field->grab().toImage(), plain.grab().toImage());

    field->resize(600, 24);
    EXPECT_EQ(field->shownText(), path);
    EXPECT_TRUE(field->toolTip().isEmpty());
    EXPECT_EQ(field->text(), path); // the text itself is never cut
}
}
