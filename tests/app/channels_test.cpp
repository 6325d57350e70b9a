// "Zwei Kanäle": each pair's second byte as channel B, drawn over A in its own
// colour, each hideable, the trigger on either; off, the second byte is a
// filler again.
#include "display/colorscheme.h"
#include "display/scopechart.h"
#include "display/statusfield.h"
#include "features/analysis/measurementswindow.h"
#include "features/channels/channels.h"
#include "features/channels/mathtrace.h"
#include "features/connection/wireformatchoice.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/darkscheme.h"
#include "features/presentation/statusline.h"
#include "features/reading/cursors.h"
#include "features/reading/displayaids.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/stream.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <cmath>

namespace {
using ChannelsTest = WindowFixture;

// Which of the colours the middle column of the plot holds, and in which row.
struct Column {
    int blackRow = -1;
    int colourRow = -1;
};
Column middleColumn(ScopeChart& chart, QRgb colour)
{
    chart.repaintNow();
    const QImage& plot = chart.plotPicture();
    Column found;
    for (int y = 1; y < plot.height() - 1; ++y) {
        const QRgb c = plot.pixel(plot.width() / 2, y) | 0xFF000000;
        if (c == 0xFF000000)
            found.blackRow = y;
        else if (c == colour)
            found.colourRow = y;
    }
    return found;
}

TEST_F(ChannelsTest, BIsDrawnOverAInItsColourAndEachCanBeHidden)
{
    const QRgb colourB = ColorScheme::light(QApplication::palette()).traceB;
    Channels& channels = window->channels();
    // One channel: the second byte is ignored, as always.
    feed(std::vector<std::uint8_t>(500, 150), 60);
    ASSERT_TRUE(window->shownSweep());
    EXPECT_FALSE(window->shownSweep()->hasB());
    Column one = middleColumn(*chart, colourB);
    EXPECT_GE(one.blackRow, 0);
    EXPECT_LT(one.colourRow, 0);
    for (const char* item : {"showA", "showB", "triggerSource"})
        EXPECT_FALSE(window->findChild<QAction*>(item) ? window->findChild<QAction*>(item)->isEnabled()
                                                       : window->findChild<QMenu*>(item)->menuAction()->isEnabled())
            << item;

    channels.setTwoChannels(true);
    feed(std::vector<std::uint8_t>(500, 150), 60);
    ASSERT_TRUE(window->shownSweep()->hasB());
    EXPECT_EQ(window->shownSweep()->samplesB, std::vector<Sample>(500, 60));
    const Column two = middleColumn(*chart, colourB);
    EXPECT_EQ(two.blackRow, one.blackRow) << "A stays where it was";
    EXPECT_GT(two.colourRow, two.blackRow) << "B, lower, below it";

    channels.setShown(Channel::A, false);
    Column hidden = middleColumn(*chart, colourB);
    EXPECT_LT(hidden.blackRow, 0);
    EXPECT_EQ(hidden.colourRow, two.colourRow);
    channels.setShown(Channel::A, true);
    channels.setShown(Channel::B, false);
    hidden = middleColumn(*chart, colourB);
    EXPECT_EQ(hidden.blackRow, two.blackRow);
    EXPECT_LT(hidden.colourRow, 0);

    // Off again: sweeps carry A alone, drawn whatever B's choice was.
    channels.setTwoChannels(false);
    feed(std::vector<std::uint8_t>(500, 150), 60);
    EXPECT_FALSE(window->shownSweep()->hasB());
    one = middleColumn(*chart, colourB);
    EXPECT_GE(one.blackRow, 0);
}

// The status line gives each channel's figures in short, B's in its trace's
// colour (the dark scheme's too); with one channel, A's as always.
// Which line is which: with more than one trace each is named at the left
// end, beneath its first sample, in its colour; one channel is as designed.
TEST_F(ChannelsTest, EachTraceIsNamedWhereMoreThanOneIsDrawn)
{
    const ColorScheme scheme = ColorScheme::light(QApplication::palette());
    // The pixels of colour in the box where the trace at value names itself.
    const auto nameInk = [this](std::uint8_t value, QRgb colour) {
        const QImage shown = chart->grab().toImage();
        const ChartGeometry& g = chart->chartGeometry();
        const int row = rowOf(value, chart->axisY(1).range, g);
        int ink = 0;
        for (int y = row + 2; y < row + 2 + chart->fontMetrics().height(); ++y)
            for (int x = g.marginLeft + 2; x < g.marginLeft + 60; ++x)
                ink += (shown.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000) ? 1 : 0;
        return ink;
    };
    feed(std::vector<std::uint8_t>(501, 150), 60);
    EXPECT_EQ(nameInk(150, qRgb(0, 0, 0)), 0) << "one channel: no name";
    window->channels().setTwoChannels(true);
    feed(std::vector<std::uint8_t>(501, 150), 60);
    EXPECT_GT(nameInk(150, scheme.trace), 0);
    EXPECT_GT(nameInk(60, scheme.traceB), 0);
    EXPECT_EQ(nameInk(60, scheme.trace), 0);
    window->mathTrace().setOperation(MathOperation::Sum); // 210 drawn at half: 105
    EXPECT_GT(nameInk(105, scheme.traceMath), 0);
    window->mathTrace().setOperation(MathOperation::Off);
    EXPECT_EQ(nameInk(105, scheme.traceMath), 0);
}

TEST_F(ChannelsTest, TheStatusLineGivesEachChannelsFigures)
{
    auto* a = window->findChild<StatusField*>("measurementField");
    auto* b = window->findChild<StatusField*>("measurementFieldB");
    window->channels().setTwoChannels(true);
    std::vector<std::uint8_t> square(501), low(501);
    for (std::size_t i = 0; i < square.size(); ++i) {
        square[i] = i % 100 < 50 ? 200 : 20;
        low[i] = i % 50 < 25 ? 120 : 20;
    }
    feed(square, low);
    window->statusLine().refresh();
    EXPECT_EQ(a->text(), QString::fromUtf8("A  Vpp 3.52 V  Mittel 2.15 V  f –"));
    EXPECT_EQ(b->text(), QString::fromUtf8("B  Vpp 1.95 V  Mittel 1.37 V  f –"));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->palette().color(QPalette::WindowText).rgb(), ColorScheme::light(QApplication::palette()).traceB);
    window->darkScheme().setOn(true);
    EXPECT_EQ(b->palette().color(QPalette::WindowText).rgb(), ColorScheme::dark().traceB);
    window->darkScheme().setOn(false);

    window->channels().setTwoChannels(false);
    feed(square, low);
    window->statusLine().refresh();
    EXPECT_TRUE(a->text().startsWith(QStringLiteral("Min "))) << a->text().toStdString();
    EXPECT_FALSE(b->isVisible());
}

// Text lines of four values on two channels: C and D are drawn beside A and
// B in their own colours and read out in short beside the other readouts.
TEST_F(ChannelsTest, TextLinesChannelsBeyondBAreDrawnAndReadOut)
{
    window->channels().setTwoChannels(true);
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::Text));
    press(startButton);
    const std::string lines = textLines(100, [](int i) {
        const int a = i < 50 ? 25 : 20, b = i < 50 ? 300 : 100;
        return std::vector {a, b, 2 * a, b + 1};
    });
    const auto readout = [this] { return window->statusLine().readoutText(); };
    EXPECT_TRUE(pumpUntil([&] {
        printText(*pty, lines);
        return readout().contains(QStringLiteral("C  Vpp 10.00  Mittel 45.00"))
            && readout().contains(QStringLiteral("D  Vpp 200.00  Mittel 201.00"));
    })) << readout().toStdString();
    chart->repaintNow();
    const QImage& plot = chart->plotPicture();
    const ColorScheme scheme = ColorScheme::light(QApplication::palette());
    for (const QRgb colour : {scheme.more[0], scheme.more[1]}) {
        int found = 0;
        for (int y = 0; y < plot.height(); ++y)
            for (int x = 0; x < plot.width(); ++x)
                found += (plot.pixel(x, y) | 0xFF000000) == colour ? 1 : 0;
        EXPECT_GT(found, 0) << std::hex << colour;
    }
}

// B's converter with its own reference: every volt figure of B reads B's,
// A's stay A's; "Wie Kanal A" follows A again.
TEST_F(ChannelsTest, BsOwnReferenceReadsBsVoltsEverywhere)
{
    auto* fieldB = window->findChild<StatusField*>("measurementFieldB");
    auto* readout = window->findChild<StatusField*>("readoutField");
    auto* trigger = window->findChild<StatusField*>("triggerField");
    auto* menu = window->findChild<QMenu*>("referenceVoltsB");
    auto item = [menu](const char* text) {
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(text))
                return action;
        return static_cast<QAction*>(nullptr);
    };
    Channels& channels = window->channels();
    channels.setTwoChannels(true);
    channels.setAskValue([](auto&&...) { return std::optional<double>(2.5); });
    ASSERT_TRUE(menu->menuAction()->isEnabled());
    EXPECT_TRUE(item("Wie Kanal A")->isChecked());
    item("Andere…")->trigger();
    EXPECT_EQ(channels.referenceVoltsB(), 2.5);
    EXPECT_TRUE(item("Andere…")->isChecked());

    // 200 bits of A, 128 of B, both flat: A 3.91 V, B 1.25 V.
    window->measurements().setOpen(true);
    window->mathTrace().setOperation(MathOperation::AMinusB);
    feed(std::vector<std::uint8_t>(501, 200), 128);
    window->cursors().setOn(true);
    window->cursors().setPositions(100, 200);
    window->statusLine().refresh();
    EXPECT_EQ(fieldB->text(), QString::fromUtf8("B  Vpp 0.00 V  Mittel 1.25 V  f –"));
    EXPECT_TRUE(readout->text().contains(QString::fromUtf8("A 100 3.91 V / 1.25 V"))) << readout->text().toStdString();
    // The math in volts: 3.91 V − 1.25 V.
    EXPECT_TRUE(readout->text().contains(QString::fromUtf8("A−B  Vpp 0.00 V  Mittel 2.66 V")))
        << readout->text().toStdString();
    QStringList mean;
    ASSERT_TRUE(pumpUntil([&] {
        for (const QString& row : window->measurements().tableText().split(QLatin1Char('\n')))
            if (row.startsWith(QStringLiteral("Mittel\t")))
                mean = row.split(QLatin1Char('\t'));
        return mean.value(18) == QStringLiteral("1");
    })) << window->measurements().tableText().toStdString();
    EXPECT_EQ(mean[1], QStringLiteral("3.906 V")) << "A";
    EXPECT_EQ(mean[7], QStringLiteral("1.250 V")) << "B";
    EXPECT_EQ(mean[13], QStringLiteral("2.656 V")) << "A−B";
    window->measurements().setOpen(false);
    // The trigger on B reads its level in B's volts.
    channels.setTriggerSource(Channel::B);
    window->statusLine().refresh();
    EXPECT_TRUE(trigger->text().contains(QStringLiteral("(1.25 V)"))) << trigger->text().toStdString();

    // Following A again, at A's 3.3 V.
    window->displayAids().setReferenceVolts(3.3);
    item("Wie Kanal A")->trigger();
    EXPECT_FALSE(channels.referenceVoltsB());
    EXPECT_TRUE(item("Wie Kanal A")->isChecked());
    window->statusLine().refresh();
    EXPECT_EQ(fieldB->text(), QString::fromUtf8("B  Vpp 0.00 V  Mittel 1.65 V  f –"));
    window->displayAids().setReferenceVolts(5);
    window->statusLine().refresh();
    EXPECT_EQ(fieldB->text(), QString::fromUtf8("B  Vpp 0.00 V  Mittel 2.50 V  f –"));
}

TEST_F(ChannelsTest, TheTriggerTestsItsSource)
{
    Channels& channels = window->channels();
    channels.setTwoChannels(true);
    channels.setTriggerSource(Channel::B);
    // A is above the level throughout; B crosses it after 100 pairs.
    feed(std::vector<std::uint8_t>(100, 150), 20);
    EXPECT_FALSE(engine().isCapturing()) << "A alone does not trigger";
    feed(std::vector<std::uint8_t>(500, 150), 200);
    ASSERT_TRUE(window->shownSweep());
    EXPECT_EQ(window->shownSweep()->samplesB, std::vector<Sample>(500, 200));
    EXPECT_EQ(engine().triggerCount(), 1u);

    channels.setTriggerSource(Channel::A);
    // The previous idle sample was B's 200; A's second one passes the level test.
    feed(std::vector<std::uint8_t>(2, 150), 20);
    EXPECT_TRUE(engine().isCapturing()) << "A triggers again";
}
}

namespace {
// Rows of the plot's middle column in the math colour.
std::vector<int> mathRows(ScopeChart& chart)
{
    chart.repaintNow();
    const QImage& plot = chart.plotPicture();
    const QRgb colour = ColorScheme::light(QApplication::palette()).traceMath;
    std::vector<int> rows;
    for (int y = 1; y < plot.height() - 1; ++y)
        if ((plot.pixel(plot.width() / 2, y) | 0xFF000000) == colour)
            rows.push_back(y);
    return rows;
}

// "Rechnen": A−B of equal signals is flat at 0, drawn at the middle; A+B sums;
// each measured in true volts in the status line's last row.
TEST_F(ChannelsTest, MathIsATraceOfItsOwnMeasuredInTrueVolts)
{
    auto* readout = window->findChild<StatusField*>("readoutField");
    window->channels().setTwoChannels(true);
    std::vector<std::uint8_t> sine(501);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * double(i) / 100)));
    feed(sine, sine);
    EXPECT_TRUE(mathRows(*chart).empty()) << "off as designed";
    window->mathTrace().setOperation(MathOperation::AMinusB);
    EXPECT_EQ(readout->text(), QString::fromUtf8("A−B  Vpp 0.00 V  Mittel 0.00 V  f –"));
    const std::vector<int> flat = mathRows(*chart);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0], rowOf(128, chart->axisY(1).range, chart->chartGeometry()) - chart->chartGeometry().marginTop);

    window->mathTrace().setOperation(MathOperation::Sum);
    feed(std::vector<std::uint8_t>(501, 150), 60);
    window->statusLine().refresh();
    // 210 bits: 4.10 V, beyond what one channel reaches at half of it.
    EXPECT_EQ(readout->text(), QString::fromUtf8("A+B  Vpp 0.00 V  Mittel 4.10 V  f –"));
    EXPECT_EQ(mathRows(*chart).size(), 1u);
    // A saved sweep carries it, as measured.
    QTemporaryDir folder;
    window->captureTools().saveSweep(folder.filePath("sum.csv"));
    QFile csv(folder.filePath("sum.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readLine(), "sample,bit,volt,bit_b,volt_b,bit_math,volt_math\n");
    EXPECT_EQ(csv.readLine(), "1,150,2.930,60,1.172,210,4.102\n");

    window->mathTrace().setOperation(MathOperation::Off);
    EXPECT_EQ(readout->text(), "");
    EXPECT_TRUE(mathRows(*chart).empty());
}
}

namespace {
// Rechnen takes any two channels: D−C of a frame of four, labelled by them.
TEST_F(ChannelsTest, MathTakesAnyTwoChannels)
{
    auto* readout = window->findChild<StatusField*>("readoutField");
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::U8));
    window->channels().setCount(4);
    window->mathTrace().setOperation(MathOperation::BMinusA);
    window->mathTrace().setFirst(2);
    window->mathTrace().setSecond(3);
    feedValues(501, [](int i) { return std::vector {i % 100 < 50 ? 200 : 20, 100, 50, 80}; });
    window->statusLine().refresh();
    // 30 bits: 0.59 V.
    EXPECT_TRUE(readout->text().startsWith(QString::fromUtf8("D−C  Vpp 0.00 V  Mittel 0.59 V")))
        << readout->text().toStdString();
    EXPECT_EQ(mathRows(*chart).size(), 1u);
}
}

namespace {
// A filter of channel A needs no channel B: a moving average of a square is
// drawn at A's scale, labelled with its length, measured and saved; a
// low-pass waits for the sample rate, and follows its corner once set.
TEST_F(ChannelsTest, AFilterOfChannelAIsAMathTraceOfItsOwn)
{
    auto* readout = window->findChild<StatusField*>("readoutField");
    std::vector<std::uint8_t> square(1100);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 10) % 2 ? 200 : 100;
    feed(square);
    window->findChild<QAction*>("mathAverage")->trigger();
    window->mathTrace().setWindow(20); // two half periods: flat at the middle, once settled
    EXPECT_TRUE(readout->text().startsWith(QString::fromUtf8("Mittel 20  Vpp "))) << readout->text().toStdString();
    const std::vector<int> rows = mathRows(*chart);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], rowOf(150, chart->axisY(1).range, chart->chartGeometry()) - chart->chartGeometry().marginTop);
    QTemporaryDir folder;
    window->captureTools().saveSweep(folder.filePath("average.csv"));
    QFile csv(folder.filePath("average.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readLine(), "sample,bit,volt,bit_math,volt_math\n");

    window->findChild<QAction*>("mathLowPass")->trigger();
    EXPECT_EQ(readout->text(), QString::fromUtf8("TP 100 Hz: braucht die Abtastrate"));
    EXPECT_TRUE(mathRows(*chart).empty());
    window->timeBaseMenu().setSampleRate(1000);
    window->mathTrace().setCorner(0.5); // far below the square's 50 Hz: near its mean
    feed(square);
    window->statusLine().refresh();
    EXPECT_TRUE(readout->text().startsWith(QString::fromUtf8("TP 0.5 Hz  Vpp "))) << readout->text().toStdString();
    EXPECT_EQ(window->mathTrace().choice(), (MathChoice {MathOperation::LowPass, 20, 0.5}));
}
}
