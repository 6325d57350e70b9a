// The "Spektrum" window follows the sweeps and names the peak.
#include "display/fftview.h"
#include "features/analysis/fftwindow.h"
#include "features/channels/channels.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/windowfixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace {
struct FftWindowTest : WindowFixture {
    // Sweeps of a sine of the given period in samples, from a trigger on.
    void sine(int sweeps, double period)
    {
        std::vector<std::uint8_t> samples(std::size_t(500 * sweeps + 100));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * double(i) / period)));
        feed(samples);
    }
};

TEST_F(FftWindowTest, FollowsTheSweepsAndNamesThePeak)
{
    window->findChild<QAction*>("spectrum")->trigger();
    FftWindow& spectrum = window->spectrum();
    ASSERT_TRUE(spectrum.isVisible());
    EXPECT_EQ(spectrum.windowTitle(), "Spektrum");
    EXPECT_EQ(spectrum.peakText(), "Spitze: \u2013");
    sine(2, 50);
    ASSERT_TRUE(pumpUntil([&] { return spectrum.peakText() != "Spitze: \u2013"; }));
    EXPECT_TRUE(spectrum.peakText().startsWith("Spitze: 0.0200 /Sample \u00B7 -2."))
        << spectrum.peakText().toStdString();

    // With the board's rate the peak is in Hz; linear, in volts.
    window->timeBaseMenu().setSampleRate(5000);
    spectrum.findChild<QComboBox*>("spectrumScale")->setCurrentIndex(1);
    // (Between two bins the level reads a little low: 1.88 of 1.95 V.)
    EXPECT_TRUE(
        spectrum.peakText().contains(QRegularExpression("^Spitze: 100\\.[01] Hz \u00B7 1\\.(8[5-9]|9[0-5])\\d V$")))
        << spectrum.peakText().toStdString();

    // The trace is drawn, and a slower sine moves the peak.
    auto* view = spectrum.findChild<FftView*>("spectrumView");
    const QImage picture = view->grab().toImage();
    bool traced = false;
    for (int x = view->plotRect().left() + 1; x < view->plotRect().right() && !traced; ++x)
        for (int y = view->plotRect().top() + 1; y < view->plotRect().bottom() && !traced; ++y)
            traced = qBlue(picture.pixel(x, y)) > 120 && qRed(picture.pixel(x, y)) < 80;
    EXPECT_TRUE(traced);
    // In a font twice as large (a 2x screen), the last frequency label still
    // fits right of the plot, and the amplitude's left of it.
    QFont large = view->font();
    large.setPixelSize(2 * QFontMetrics(large).height());
    view->setFont(large);
    const QFontMetrics metrics(large);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("2.5 k")) / 2, view->width() - 1 - view->plotRect().right());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("0.00 V")), view->plotRect().left());
    EXPECT_LE(2 * metrics.height(), view->height() - 1 - view->plotRect().bottom());
    sine(2, 100);
    ASSERT_TRUE(pumpUntil([&] { return spectrum.peakText().contains(QRegularExpression("^Spitze: 50\\.[01] Hz")); }))
        << spectrum.peakText().toStdString();
    // Zoomed, the whole spectrum is a button away.
    auto* whole = spectrum.findChild<QPushButton*>("spectrumResetZoom");
    EXPECT_FALSE(whole->isEnabled());
    view->zoomAt(0.02, 0.5);
    EXPECT_TRUE(whole->isEnabled());
    whole->click();
    EXPECT_FALSE(view->zoomed());
    EXPECT_FALSE(whole->isEnabled());
    spectrum.close();
    EXPECT_FALSE(window->findChild<QAction*>("spectrum")->isChecked());
}

// The harmonics' line: each level below the fundamental, "–" below the
// floor, THD with the harmonics it covers, and SINAD.
TEST(FftWindowText, HarmonicsReadInDbcWithThdAndSinad)
{
    Harmonics h;
    h.tones = {{0.02, 100}, {0.04, 10}, {0.06, 1}, {0.08, 0.01}};
    h.thdPercent = 10.05;
    h.sinadDecibels = 19.96;
    h.floor = 0.05;
    EXPECT_EQ(FftWindow::harmonicsText(h),
        "Oberwellen: 2. -20.0 dBc \u00B7 3. -40.0 dBc \u00B7 4. \u2013 \u00B7 THD (H2\u2013H4) 10.05 % \u00B7 SINAD "
        "20.0 dB");
    EXPECT_EQ(FftWindow::harmonicsText(std::nullopt), "Oberwellen: \u2013");
}
}

namespace {
// Whether the plot holds an orange pixel, as channel B's trace is drawn (the
// peak mark is red, A's trace blue).
bool holdsOrange(FftView& view)
{
    const QImage picture = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = view.plotRect().adjusted(1, 1, -1, -1);
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = plot.left(); x <= plot.right(); ++x)
            if (qRed(line[x]) > 150 && qGreen(line[x]) >= 50 && qGreen(line[x]) <= 180 && qBlue(line[x]) < 90)
                return true;
    }
    return false;
}

// Two channels: A's spectrum as before, B's, or both with A's figures.
TEST_F(FftWindowTest, TwoChannelsShowAOrBOrBoth)
{
    window->findChild<QAction*>("spectrum")->trigger();
    FftWindow& spectrum = window->spectrum();
    auto* choice = spectrum.findChild<QComboBox*>("spectrumChannel");
    auto* view = spectrum.findChild<FftView*>("spectrumView");
    window->channels().setTwoChannels(true);
    // A a sine of 50 samples a period, B one of 20.
    std::vector<std::uint8_t> a(1100), b(1100);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * double(i) / 50)));
        b[i] = std::uint8_t(std::lround(128 + 60 * std::sin(2 * M_PI * double(i) / 20)));
    }
    feed(a, b);
    spectrum.refresh();
    ASSERT_TRUE(choice->isVisible());
    EXPECT_TRUE(spectrum.peakText().startsWith("Spitze: 0.0200 /Sample")) << spectrum.peakText().toStdString();
    EXPECT_FALSE(holdsOrange(*view));
    choice->setCurrentIndex(1);
    EXPECT_TRUE(spectrum.peakText().startsWith("Spitze: 0.0500 /Sample")) << spectrum.peakText().toStdString();
    EXPECT_TRUE(holdsOrange(*view));
    choice->setCurrentIndex(2);
    EXPECT_TRUE(spectrum.peakText().startsWith("Spitze: 0.0200 /Sample")) << spectrum.peakText().toStdString();
    EXPECT_TRUE(holdsOrange(*view));

    // One channel: no choice, A's spectrum.
    window->channels().setTwoChannels(false);
    sine(2, 50);
    spectrum.refresh();
    EXPECT_FALSE(choice->isVisible());
    EXPECT_FALSE(holdsOrange(*view));
}
}
