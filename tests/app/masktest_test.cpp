// "Maskentest" in the window: a mask around a good sweep, clean sweeps that
// pass, a one-sample glitch that fails and is marked, the counts in the
// status line, a stop at the first failure, and a mask from a saved sweep.
#include "base/exception.h"
#include "display/statusfield.h"
#include "features/analysis/masktest.h"
#include "features/presentation/statusline.h"
#include "scope/sweepcsv.h"
#include "tests/support/windowfixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Feeds synthetic byte sweeps through the window and checks how the mask judges them. The fixture
// builds a two-level staircase, optionally shifted or with one outlier, and pushes it in as one
// triggered sweep. A mask is made from a sweep already shown or from a saved file, and sweeps are
// counted only once testing is switched on. Results are read back as counts, as points marked on
// the chart and as status text.
struct MaskTestWindow : WindowFixture {
    MaskTest& mask() const { return *window->findChild<MaskTest*>(); }
    QString readout() const { return window->findChild<StatusField*>("readoutField")->text(); }
    // A sweep of steps above the trigger level; glitch: one sample at 250.
    static std::vector<std::uint8_t> steps(std::optional<std::size_t> glitch = std::nullopt, int offset = 0)
    {
        std::vector<std::uint8_t> samples(500);
        // Levels alternate every 50 samples: 150 for indices 0 to 49, 190 for 50 to 99, and so on.
        // Offset must keep 190 + offset within 255, or the byte wraps.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::uint8_t(150 + 40 * ((i / 50) % 2) + offset);
        // Set after the offset, so the outlier is 250 whatever the shift.
        if (glitch)
            samples[*glitch] = 250;
        return samples;
    }
    void showSweep(const std::vector<std::uint8_t>& samples)
    {
        // The staircase never falls to the trigger level, so this low sample provides the rising
        // crossing that starts the sweep at samples[0].
        feed({0});
        feed(samples);
    }
};

TEST_F(MaskTestWindow, CleanSweepsPassAGlitchFailsAndIsMarked)
{
    EXPECT_FALSE(mask().setOn(true)) << "no mask to test against";
    EXPECT_FALSE(mask().create()) << "no sweep to make one from";
    showSweep(steps());
    ASSERT_TRUE(window->shownSweep());
    ASSERT_TRUE(mask().create());
    EXPECT_TRUE(mask().setOn(true));
    EXPECT_EQ(mask().mask().high[0], 150 + Mask::DefaultTolerance);
    for (const int offset : {0, 0, 5, -8})
        showSweep(steps(std::nullopt, offset)); // within the tolerance
    // The sweep the mask was made from is not counted, as testing was still off when it came.
    EXPECT_EQ(mask().total(), 4u);
    EXPECT_EQ(mask().failed(), 0u);
    EXPECT_TRUE(chart->maskFailures().empty());

    showSweep(steps(300));
    EXPECT_EQ(mask().total(), 5u);
    EXPECT_EQ(mask().failed(), 1u);
    const double first = window->shownSweep()->firstPosition; // the chart's place of sample 0
    // A mark lies at the sample's chart position and its raw value: index 300 is on a 150 plateau,
    // so 250 is far over the band.
    EXPECT_EQ(chart->maskFailures(), (std::vector<QPointF> {{first + 300, 250}}));
    window->statusLine().refresh(); // as its next tick does
    EXPECT_TRUE(readout().contains(QString::fromUtf8("Maske: 4 bestanden · 1 Fehler · 5 gesamt")))
        << readout().toStdString();
    showSweep(steps(std::nullopt, 9)); // beyond the tolerance everywhere
    EXPECT_EQ(mask().failed(), 2u);
    // Shifts of -8 and 5 passed, yet 9 puts all 500 samples outside, those beside the steps
    // included.
    EXPECT_EQ(chart->maskFailures().size(), 500u);
    showSweep(steps());
    EXPECT_TRUE(chart->maskFailures().empty()) << "the marks belong to the sweep shown";

    mask().resetCounts();
    EXPECT_EQ(mask().total(), 0u);
    mask().setOn(false);
    showSweep(steps(300));
    EXPECT_EQ(mask().total(), 0u) << "off, nothing is tested";
    EXPECT_TRUE(chart->maskFailures().empty());
    EXPECT_FALSE(readout().contains(QStringLiteral("Maske")));
}

TEST_F(MaskTestWindow, TheFirstFailureStopsAndStaysShown)
{
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    showSweep(steps());
    mask().create();
    mask().setOn(true);
    window->findChild<QAction*>("maskStopOnFailure")->trigger();
    // A passing sweep first, to show that only a failure closes the port.
    showSweep(steps());
    EXPECT_TRUE(port().isOpen());
    showSweep(steps(120));
    EXPECT_FALSE(port().isOpen()) << "stopped as Stop does";
    EXPECT_EQ(window->shownSweep()->samples[120], 250) << "the failing sweep is shown";
    EXPECT_EQ(chart->maskFailures(), (std::vector<QPointF> {{window->shownSweep()->firstPosition + 120.0, 250}}));
}

TEST_F(MaskTestWindow, ANewToleranceRemakesTheMaskAndASavedSweepMakesOne)
{
    showSweep(steps());
    mask().create();
    mask().setTolerance(20);
    mask().setTimeTolerance(2);
    // Around each step's edge the band takes both levels, two samples each way.
    EXPECT_EQ(mask().mask().low[48], 130);
    EXPECT_EQ(mask().mask().high[48], 210);
    EXPECT_EQ(mask().mask().high[47], 170);

    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("good.csv"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    Sweep good;
    // Shifted by 10 so that the loaded mask's lower limit, 140, differs from the 130 of the mask
    // before it.
    const std::vector<std::uint8_t> bytes = steps(std::nullopt, 10);
    good.samples.assign(bytes.begin(), bytes.end());
    file.write(sweepCsv(good, VoltScales()));
    file.close();
    mask().load(saved);
    EXPECT_EQ(mask().mask().firstPosition, 0);
    EXPECT_EQ(mask().mask().low[0], 160 - 20);

    const QString missing = folder.filePath(QStringLiteral("none.csv"));
    try {
        mask().load(missing);
        ADD_FAILURE() << "loaded what is not there";
    } catch (const Exception& error) {
        EXPECT_NE(error.message().find("none.csv"), std::string::npos) << error.message();
    }
    EXPECT_EQ(mask().mask().low[0], 140) << "a failed load keeps the mask";
}
}
