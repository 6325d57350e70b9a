// The "Messungen" window: the figures of every sweep and their statistics,
// the copy for a spreadsheet, and a fresh start.
#include "acquisition/serialport.h"
#include "features/analysis/measurementswindow.h"
#include "features/channels/channels.h"
#include "features/connection/wireformatchoice.h"
#include "features/reading/cursors.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/windowfixture.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace {
struct MeasurementsWindowTest : WindowFixture {
    MeasurementsWindow& measurements() { return window->measurements(); }
    QString cell(const char* figure, int column)
    {
        auto* table = measurements().findChild<QTableWidget*>("measurementTable");
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == QString::fromUtf8(figure))
                return table->item(row, column)->text();
        return QStringLiteral("no row %1").arg(QString::fromUtf8(figure));
    }
    // Sweeps of a square wave, high for high samples of each 100, from the trigger on.
    void sweeps(int count, int high)
    {
        std::vector<std::uint8_t> samples(std::size_t(500 * count + 1));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = (int(i) % 100) < high ? 200 : 20;
        feed(samples);
    }
};

TEST_F(MeasurementsWindowTest, EverySweepIsMeasuredAndCounted)
{
    EXPECT_FALSE(measurements().isVisible());
    window->findChild<QAction*>("measurements")->trigger();
    ASSERT_TRUE(measurements().isVisible());
    EXPECT_EQ(measurements().windowTitle(), "Messungen");
    // Every column in view, and the main window's status line not covered.
    auto* table = measurements().findChild<QTableWidget*>("measurementTable");
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_GE(table->viewport()->width(), table->horizontalHeader()->length());
    const QRect status(window->statusBar()->mapToGlobal(QPoint(0, 0)), window->statusBar()->size());
    EXPECT_FALSE(measurements().frameGeometry().intersects(status));
    sweeps(3, 25);
    sweeps(2, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Tastgrad", 6) == "5"; }));
    EXPECT_EQ(cell("Tastgrad", 1), "50.00 %");
    EXPECT_EQ(cell("Tastgrad", 3), "25.00 %");
    EXPECT_EQ(cell("Tastgrad", 4), "50.00 %");
    EXPECT_EQ(cell("Periode", 1), "100.0 Samples"); // no sample rate yet
    EXPECT_EQ(cell("Vpp", 1), "3.516 V");

    // For a spreadsheet: a header and a line a figure, tab-separated.
    QTest::keySequence(&measurements(), QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QString::fromUtf8("Messung\taktuell\tMittel\tMin\tMax\t\u03C3\tAnzahl"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tastgrad\t50.00 %\t35.00 %\t25.00 %\t50.00 %\t12.25 %\t5")))
        << lines.join(QLatin1Char('\n')).toStdString();

    // The main window's keys work here too: Ctrl+F opens the spectrum.
    QTest::keyClick(&measurements(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window->findChild<QAction*>("spectrum")->isChecked());
    window->findChild<QAction*>("spectrum")->trigger();

    // Start begins the statistics again; closing the window unchecks its item.
    press(startButton);
    ASSERT_TRUE(pumpUntil([&] { return cell("Tastgrad", 6) == "0"; }));
    EXPECT_EQ(cell("Tastgrad", 1), "\u2013");
    measurements().close();
    EXPECT_FALSE(window->findChild<QAction*>("measurements")->isChecked());
    press(stopButton);
}

// The status line taking more rows later (a long readout) does not slide
// under the window, as the main window at the screen's foot moves up to
// keep it in view: placed over the plot, it ends above the status line.
TEST_F(MeasurementsWindowTest, AGrowingStatusLineStaysInView)
{
    const QRect screen = window->screen()->availableGeometry();
    window->move(window->x(), screen.bottom() + 1 - window->frameGeometry().height());
    window->findChild<QAction*>("measurements")->trigger();
    ASSERT_TRUE(measurements().isVisible());
    QStatusBar* status = window->statusBar();
    const auto covered = [&] {
        return measurements().frameGeometry().intersects(QRect(status->mapToGlobal(QPoint(0, 0)), status->size()));
    };
    EXPECT_FALSE(covered());
    const int rows = 3 * status->fontMetrics().height();
    status->setMinimumHeight(status->height() + rows);
    window->move(window->x(), window->y() - rows); // as the status line keeps the window on its screen
    QTest::qWait(50);
    EXPECT_FALSE(covered()) << measurements().frameGeometry().bottom() << " over "
                            << status->mapToGlobal(QPoint(0, 0)).y();
}

// "Nur zwischen den Cursorn": the figures of the part between the cursors
// alone, once both are placed; the statistics begin again with the gate.
TEST_F(MeasurementsWindowTest, TheGateMeasuresOnlyBetweenTheCursors)
{
    window->findChild<QAction*>("measurements")->trigger();
    auto* gate = window->findChild<QAction*>("measurementGate");
    gate->trigger();
    sweeps(2, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Vpp", 6) == "2"; }));
    EXPECT_EQ(cell("Vpp", 1), "3.516 V") << "the cursors are off: the whole sweep";
    window->cursors().setOn(true);
    window->cursors().setPositions(10, 40); // on a high plateau
    EXPECT_EQ(cell("Vpp", 6), "0") << measurements().tableText().toStdString();
    sweeps(2, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Vpp", 6) == "2"; }));
    EXPECT_EQ(cell("Vpp", 1), "0 V");
    EXPECT_EQ(cell("Min", 1), "3.906 V");
    EXPECT_TRUE(measurements().findChild<QLabel*>("measurementSummary")->text().contains("nur zwischen den Cursorn"));
    window->cursors().setPositions(30, 70); // across a falling edge
    sweeps(1, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Vpp", 6) == "1"; }));
    EXPECT_EQ(cell("Vpp", 1), "3.516 V");
    gate->trigger();
    EXPECT_FALSE(measurements().gate());
    EXPECT_FALSE(measurements().findChild<QLabel*>("measurementSummary")->text().contains("Cursorn"));
}

// Two channels: a column group each, and the delay and phase from A to B,
// which one channel does not show.
TEST_F(MeasurementsWindowTest, TwoChannelsGetAGroupEachAndTheirDelay)
{
    window->findChild<QAction*>("measurements")->trigger();
    window->channels().setTwoChannels(true);
    // A square of period 100 from 20 to 200; B the same 37 samples later, up to 120.
    std::vector<std::uint8_t> a(2 * 500 + 1), b(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = (int(i) % 100) < 50 ? 200 : 20;
        b[i] = (int(i + 100 - 37) % 100) < 50 ? 120 : 20;
    }
    feed(a, b);
    ASSERT_TRUE(pumpUntil([&] { return cell("Tastgrad", 12) == "2"; }));
    EXPECT_EQ(cell("Vpp", 1), "3.516 V");
    EXPECT_EQ(cell("Vpp", 7), "1.953 V");
    EXPECT_EQ(cell("Verzögerung A→B", 1), "37.00 Samples");
    EXPECT_EQ(cell("Phase A→B", 1), "133.2 °");
    EXPECT_EQ(cell("Phase A→B", 7), "");
    QStringList lines = measurements().tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0],
        QString::fromUtf8("Messung\tA aktuell\tA Mittel\tA Min\tA Max\tA \u03C3\tA Anzahl\tB aktuell\tB Mittel\tB "
                          "Min\tB Max\tB \u03C3\tB Anzahl"));

    // Side by side where the screen has room, else a group at a time by its
    // tab (the copy above holds both); every column shown is in view, and
    // on a screen one group fits, the window is within it.
    auto* table = measurements().findChild<QTableWidget*>("measurementTable");
    auto* tabs = measurements().findChild<QTabBar*>("measurementGroups");
    const QRect screen = window->screen()->availableGeometry();
    const bool sideBySide = !table->isColumnHidden(1) && !table->isColumnHidden(7);
    EXPECT_NE(sideBySide, tabs->isVisible());
    if (sideBySide) {
        EXPECT_LE(measurements().frameGeometry().width(), screen.width());
    }
    if (!sideBySide) {
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(1), "B");
        tabs->setCurrentIndex(1);
        EXPECT_FALSE(table->isColumnHidden(0));
        EXPECT_TRUE(table->isColumnHidden(1));
        EXPECT_FALSE(table->isColumnHidden(7));
        EXPECT_EQ(cell("Vpp", 7), "1.953 V");
    }
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_GE(table->viewport()->width(), table->horizontalHeader()->length());
    if (screen.width() >= 1366) {
        EXPECT_TRUE(screen.contains(measurements().frameGeometry()))
            << measurements().frameGeometry().width() << " on " << screen.width();
    }

    // One channel again: the table as before, counted afresh.
    window->channels().setTwoChannels(false);
    sweeps(1, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Tastgrad", 6) == "1"; }));
    lines = measurements().tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QString::fromUtf8("Messung\taktuell\tMittel\tMin\tMax\t\u03C3\tAnzahl"));
}

// A frame of four channels: C and D beside A and B get a group each, named
// and measured as they are, in A's volts.
TEST_F(MeasurementsWindowTest, ChannelsBesideAAndBGetAGroupEach)
{
    window->findChild<QAction*>("measurements")->trigger();
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::U8));
    window->channels().setCount(4);
    const PacketLayout& layout = window->serialPort().packetLayout();
    ASSERT_EQ(layout.channels, 4u);
    // A square from 20 to 200; B at 100; C half of A; D at 30.
    feedValues(3 * 500 + 1, [](int i) {
        const int a = i % 100 < 50 ? 200 : 20;
        return std::vector {a, 100, a / 2, 30};
    });
    ASSERT_TRUE(pumpUntil([&] { return cell("Vpp", 24) != "0"; })) << measurements().tableText().toStdString();
    EXPECT_EQ(cell("Vpp", 13), "1.758 V"); // 90 counts of 256 at 5 V
    EXPECT_EQ(cell("Max", 13), "1.953 V");
    EXPECT_EQ(cell("Vpp", 19), "0 V");
    EXPECT_EQ(cell("Mittel", 19), "0.5859 V"); // 30 counts
    const QString header = measurements().tableText().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(header.contains(QStringLiteral("\tC aktuell\t")) && header.contains(QStringLiteral("\tD Anzahl")))
        << header.toStdString();
    EXPECT_FALSE(header.contains(QStringLiteral("E aktuell")));
}

// Each figure stays as it was measured, at the rate of its moment; a time the
// sampling cannot resolve reads as the limit it lies below.
TEST_F(MeasurementsWindowTest, FiguresStayAsMeasured)
{
    window->findChild<QAction*>("measurements")->trigger();
    window->timeBaseMenu().setSampleRate(5000);
    sweeps(2, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Periode", 6) == "2"; }));
    EXPECT_EQ(cell("Periode", 1), "20.00 ms");
    window->timeBaseMenu().setSampleRate(10000);
    sweeps(1, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Periode", 6) == "3"; }));
    EXPECT_EQ(cell("Periode", 1), "10.00 ms");
    EXPECT_EQ(cell("Periode", 3), "10.00 ms");
    EXPECT_EQ(cell("Periode", 4), "20.00 ms"); // not rescaled by the rate of now
    EXPECT_EQ(cell("Frequenz", 4), "100.0 Hz");
    // The square's edges take no time between two samples: below two intervals.
    EXPECT_EQ(cell("Anstiegszeit", 1), "< 200.0 \u00B5s");
    auto* table = measurements().findChild<QTableWidget*>("measurementTable");
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == "Anstiegszeit") {
            EXPECT_FALSE(table->item(row, 1)->toolTip().isEmpty());
        }
    }
    EXPECT_TRUE(measurements().findChild<QLabel*>("measurementSummary")->text().contains("< unter zwei"));
    // A rate that goes: the statistics begin again, in samples.
    window->timeBaseMenu().setSampleRate(std::nullopt);
    sweeps(1, 50);
    ASSERT_TRUE(pumpUntil([&] { return cell("Periode", 6) == "1"; }));
    EXPECT_EQ(cell("Periode", 4), "100.0 Samples");
}
}
