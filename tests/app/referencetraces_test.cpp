// "Referenzen": sweeps kept to compare with, beneath the live trace, through
// Clr, Stop and Start; loaded from a saved CSV, from a WAV that sox made, and
// at the start with --reference.
#include "app/commandline.h"
#include "app/windowoptions.h"
#include "display/colorscheme.h"
#include "display/scopechart.h"
#include "features/analysis/measurementswindow.h"
#include "features/channels/channels.h"
#include "features/connection/wireformatchoice.h"
#include "features/presentation/capturetools.h"
#include "features/reading/referencetraces.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/sox.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
using ReferenceTracesTest = WindowFixture;

// The share of the plot's columns that hold colour at the row of bits.
double colourAt(ScopeChart& chart, int bits, QRgb colour)
{
    chart.repaintNow();
    const QImage& plot = chart.plotPicture();
    const int row = rowOf(bits, chart.axisY(1).range, chart.chartGeometry()) - chart.chartGeometry().marginTop;
    int columns = 0;
    for (int x = 1; x < plot.width() - 1; ++x)
        for (int y = row - 1; y <= row + 1; ++y)
            if ((plot.pixel(x, y) | 0xFF000000) == colour) {
                ++columns;
                break;
            }
    return double(columns) / plot.width();
}

TEST_F(ReferenceTracesTest, KeptBeneathTheLiveTraceThroughClrStopAndStart)
{
    const std::array<QRgb, 4> shades = ColorScheme::light(QApplication::palette()).references;
    ReferenceTraces& references = window->references();
    references.keepShown();
    EXPECT_EQ(references.count(), 0) << "no sweep shown, nothing kept";
    feed(std::vector<std::uint8_t>(501, 160));
    window->findChild<QAction*>("keepReference")->trigger();
    ASSERT_EQ(references.count(), 1);
    EXPECT_EQ(chart->references()[0].name, "Ref 1");
    EXPECT_EQ(chart->references()[0].samples, std::vector<Sample>(500, 160));
    feed(std::vector<std::uint8_t>(501, 220));
    // Dashed: about half the columns along its level.
    EXPECT_GT(colourAt(*chart, 160, shades[0]), 0.3);
    EXPECT_LT(colourAt(*chart, 160, shades[0]), 0.7);
    // Messungen gives its figures beside the live ones: 160 bits are 3.125 V.
    window->measurements().setOpen(true);
    const QStringList table = window->measurements().tableText().split('\n');
    EXPECT_TRUE(table[0].endsWith(QStringLiteral("\tAnzahl\tRef 1"))) << table[0].toStdString();
    const QStringList mean = table.filter(QRegularExpression(QStringLiteral("^Mittel\t"))).value(0).split('\t');
    ASSERT_EQ(mean.size(), 8) << table.join('\n').toStdString();
    EXPECT_EQ(mean[7], QStringLiteral("3.125 V"));
    window->measurements().setOpen(false);
    EXPECT_EQ(colourAt(*chart, 220, shades[0]), 0);

    press(clearButton);
    press(stopButton);
    press(startButton);
    EXPECT_EQ(references.count(), 1);
    EXPECT_GT(colourAt(*chart, 160, shades[0]), 0.3) << "through Clr, Stop and Start";

    // Four at most: the fifth takes the first one's place.
    for (int level : {170, 180, 190, 200}) {
        // From below, so that each level's own sweep is shown.
        std::vector<std::uint8_t> samples(502, std::uint8_t(level));
        samples[0] = 0;
        feed(samples);
        references.keepShown();
    }
    ASSERT_EQ(references.count(), 4);
    QStringList names;
    for (const ScopeChart::Reference& r : chart->references())
        names << r.name + QStringLiteral(":") + QString::number(r.samples[250]);
    names.sort();
    EXPECT_EQ(names.join(' '), "Ref 1:200 Ref 2:170 Ref 3:180 Ref 4:190");
    EXPECT_EQ(colourAt(*chart, 160, shades[0]), 0);

    window->findChild<QAction*>("clearReferences")->trigger();
    EXPECT_EQ(references.count(), 0);
    EXPECT_FALSE(window->findChild<QAction*>("clearReferences")->isEnabled());
}

// "Referenz von Kanal": another channel's trace, C of a frame of four.
TEST_F(ReferenceTracesTest, KeptOfTheChannelChosen)
{
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::U8));
    window->channels().setCount(4);
    window->references().setChannel(2);
    feedValues(501, [](int) { return std::vector {200, 100, 77, 30}; });
    window->findChild<QAction*>("keepReference")->trigger();
    ASSERT_EQ(window->references().count(), 1);
    EXPECT_EQ(chart->references()[0].samples, std::vector<Sample>(500, 77));
    // A channel the sweep does not bring keeps nothing.
    window->references().setChannel(6);
    window->references().keepShown();
    EXPECT_EQ(window->references().count(), 1);
}

TEST_F(ReferenceTracesTest, LoadedFromCsvWavAndTheCommandLine)
{
    QTemporaryDir folder;
    std::vector<std::uint8_t> ramp(501);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = std::uint8_t(130 + i % 100);
    feed(ramp);
    window->captureTools().saveSweep(folder.filePath("good.csv"));
    window->references().load(folder.filePath("good.csv"));
    ASSERT_EQ(window->references().count(), 1);
    EXPECT_EQ(chart->references()[0].samples, window->shownSweep()->samples);
    EXPECT_EQ(chart->references()[0].name, "Ref 1 good.csv");
    EXPECT_FALSE(chart->references()[0].samplesPerSecond) << "saved without a rate";

    // The outside reference: what sox writes, as sox reads it back.
    const QString wav = folder.filePath("sine.wav");
    ASSERT_EQ(sox({"-D", "-n", "-r", "5760", "-c", "1", "-b", "8", "-e", "unsigned-integer", wav.toStdString(), "synth",
                  "0.05", "sine", "100", "vol", "0.7"}),
        0);
    window->references().load(wav);
    const QByteArray expected = soxSamples(wav);
    ASSERT_EQ(chart->references()[1].samples.size(), std::size_t(expected.size()));
    EXPECT_EQ(chart->references()[1].samplesPerSecond, 5760.0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), chart->references()[1].samples.begin(),
        [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }));

    // A broken file is refused with its line, and nothing is added.
    QFile broken(folder.filePath("broken.csv"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("sample,bit,volt\n1,12,0.2\n2,70000,5.8\n");
    broken.close();
    try {
        window->references().load(broken.fileName());
        ADD_FAILURE() << "a count no 16-bit word holds was taken";
    } catch (const std::exception& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("Zeile 3")) << error.what();
    }
    EXPECT_THROW(window->references().load(folder.filePath("none.csv")), std::exception);
    EXPECT_EQ(window->references().count(), 2);
    // A sweep saved with a rate states it in its time column.
    window->timeBaseMenu().setSampleRate(1000);
    window->captureTools().saveSweep(folder.filePath("timed.csv"));
    window->timeBaseMenu().setSampleRate(std::nullopt);
    window->references().load(folder.filePath("timed.csv"));
    ASSERT_EQ(window->references().count(), 3);
    ASSERT_TRUE(chart->references()[2].samplesPerSecond);
    EXPECT_NEAR(*chart->references()[2].samplesPerSecond, 1000, 1e-6);

    // At the start.
    window->references().clear();
    applyOptions(*window,
        parseCommandLine({"pellumbra", "--reference", folder.filePath("good.csv"), "--reference", wav}).options);
    EXPECT_EQ(window->references().count(), 2);
}
}
