/*
 * Builds a window with a spectrum plot, its controls and two lines of figures, and keeps them in
 * step with the sweep shown. New sweeps only start a short timer; its timeout, a changed choice
 * and opening the window all lead to refresh(), which computes everything anew from the main
 * window's sweep. That sweep and the sample rate are held by reference, so both must outlive the
 * window. The plot formats the peak's frequency and level, so refresh() hands it the spectrum
 * before asking for those texts.
 */
#include "features/analysis/fftwindow.h"

#include "display/fftview.h"
#include "scope/voltscales.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

FftWindow::FftWindow(QMenu& extras, QWidget& mainWindow, const std::optional<Sweep>& shown, const SampleRate& rate,
    const VoltScales& volts)
    : ItemWindow(mainWindow, extras, "spectrum", tr("Spektrum"), Qt::CTRL | Qt::Key_F),
      m_shown(shown),
      m_rate(rate)
{
    setWindowTitle(tr("Spektrum"));
    setObjectName(QStringLiteral("spectrumWindow"));
    m_window = new QComboBox(this);
    m_window->setObjectName(QStringLiteral("windowFunction"));
    m_window->addItems({tr("Rechteck"), tr("Hann"), tr("Blackman")});
    // The entries have to stand in the order of WindowFunction: the index is set from the enum
    // here and cast back to it in refresh().
    m_window->setCurrentIndex(int(WindowFunction::Hann));
    m_window->setToolTip(tr("Fensterfunktion: Hann und Blackman verschmieren weniger zwischen den Linien"));
    m_scale = new QComboBox(this);
    m_scale->setObjectName(QStringLiteral("spectrumScale"));
    m_scale->addItems({tr("dB (Vollausschlag)"), tr("linear")});
    m_scale->setToolTip(tr("Amplitude in dB relativ zum Vollausschlag oder linear in Volt"));
    m_channel = new QComboBox(this);
    m_channel->setObjectName(QStringLiteral("spectrumChannel"));
    m_channel->addItems({tr("Kanal A"), tr("Kanal B"), tr("A und B")});
    m_channel->setToolTip(tr("Das Spektrum welches Kanals; bei beiden gelten Spitze und Oberwellen für A"));
    m_channel->hide();
    m_peak = new QLabel(this);
    m_peak->setObjectName(QStringLiteral("spectrumPeak"));
    m_view = new FftView(volts, this);
    m_view->setObjectName(QStringLiteral("spectrumView"));
    auto* wholeSpectrum = new QPushButton(tr("Ganzes Spektrum"), this);
    wholeSpectrum->setObjectName(QStringLiteral("spectrumResetZoom"));
    wholeSpectrum->setToolTip(tr(
        "Zeigt wieder alle Frequenzen. Das Mausrad zoomt am Zeiger, Ziehen verschiebt, ein Doppelklick zeigt alles"));
    wholeSpectrum->setEnabled(false);
    connect(wholeSpectrum, &QPushButton::clicked, m_view, &FftView::resetZoom);
    // The button follows the view's own zoom state, so it is right however the zoom was changed.
    connect(m_view, &FftView::zoomChanged, wholeSpectrum,
        [this, wholeSpectrum] { wholeSpectrum->setEnabled(m_view->zoomed()); });
    auto* controls = new QHBoxLayout;
    controls->addWidget(m_window);
    controls->addWidget(m_scale);
    controls->addWidget(m_channel);
    controls->addWidget(m_peak, 1);
    controls->addWidget(wholeSpectrum);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);
    m_harmonics = new QLabel(this);
    m_harmonics->setObjectName(QStringLiteral("spectrumHarmonics"));
    m_harmonics->setWordWrap(true);
    m_harmonics->setToolTip(tr("Oberwellen bis zur zehnten in dB unter der Grundwelle (dBc), THD und SINAD"));
    layout->addWidget(m_harmonics);
    resize(640, 400);
    // Connected only after everything is built: addItems() and setCurrentIndex() change the index
    // too, and a refresh() at that point would use m_view and m_harmonics before they are set.
    connect(m_window, &QComboBox::currentIndexChanged, this, &FftWindow::refresh);
    connect(m_channel, &QComboBox::currentIndexChanged, this, &FftWindow::refresh);
    connect(m_scale, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The scale goes to the view first, because refresh() takes the peak's level text from it.
        m_view->setDecibels(index == 0);
        refresh();
    });

    m_frame.setSingleShot(true);
    m_frame.setInterval(FrameMs);
    connect(&m_frame, &QTimer::timeout, this, &FftWindow::refresh);
}

void FftWindow::openChanged(bool open)
{
    if (open)
        refresh();
}

void FftWindow::sweepShown(const Sweep&, SweepPresenter::Source)
{
    // A running timer is left to run out. Restarting it would put the spectrum off for as long as
    // sweeps come faster than every 16 ms. The sweep itself is not kept: refresh() reads the one
    // shown at the timeout, so of several within a frame only the latest is transformed.
    if (isOpen() && !m_frame.isActive())
        m_frame.start();
}

void FftWindow::refresh()
{
    // With one channel or no sweep the box is hidden but keeps its index, so the earlier choice
    // applies again once a sweep with B arrives. Until then A is used.
    const bool two = m_shown && m_shown->hasB();
    m_channel->setVisible(two);
    // 0: A, 1: B, 2: both, with A's figures.
    const int choice = two ? m_channel->currentIndex() : 0;
    const auto window = WindowFunction(m_window->currentIndex());
    const std::vector<Sample> none;
    const std::vector<Sample>& samples = m_shown ? m_shown->samplesOf(choice == 1 ? Channel::B : Channel::A) : none;
    const Spectrum spectrum = spectrumOf(samples, window);
    // Choice 2 is possible only when two is true, so m_shown holds a sweep where it is
    // dereferenced here. In that case B's spectrum goes along as the second one, while the peak
    // and the harmonics stay A's.
    m_view->show(spectrum, m_rate.of(m_shown), choice == 1,
        choice == 2 ? std::optional<Spectrum>(spectrumOf(m_shown->samplesB, window)) : std::nullopt);
    m_harmonics->setText(harmonicsText(harmonicsOf(samples, spectrum)));
    // Too short a spectrum, as without a sweep, has no peak to name; the view and the harmonics
    // line have been updated by then.
    if (spectrum.amplitude.size() < 2) {
        m_peak->setText(tr("Spitze: –"));
        return;
    }
    m_peak->setText(
        tr("Spitze: %1 · %2")
            .arg(m_view->frequencyText(spectrum.peakFrequency), m_view->levelText(spectrum.amplitude[spectrum.peak])));
}

QString FftWindow::harmonicsText(const std::optional<Harmonics>& harmonics)
{
    if (!harmonics || harmonics->tones.empty())
        return tr("Oberwellen: –");
    QStringList parts;
    const double fundamental = harmonics->tones.front().amplitude;
    // tones[0] is the fundamental, so index k holds harmonic k + 1: the loop starts at the second.
    for (std::size_t k = 1; k < harmonics->tones.size(); ++k) {
        // Both levels refer to the same full scale, which drops out of their difference: a tone a
        // tenth as large as the fundamental reads -20.0 dBc.
        const double amplitude = harmonics->tones[k].amplitude;
        // Below the floor the data holds no tone to read.
        const QString level = amplitude < harmonics->floor
            ? QStringLiteral("\u2013")
            : QStringLiteral("%1 dBc").arg(decibelsFullScale(amplitude) - decibelsFullScale(fundamental), 0, 'f', 1);
        parts << QStringLiteral("%1. %2").arg(k + 1).arg(level);
    }
    parts << QStringLiteral("THD (H2\u2013H%1) %2 %").arg(harmonics->tones.size()).arg(harmonics->thdPercent, 0, 'f', 2)
          << QStringLiteral("SINAD %1 dB").arg(harmonics->sinadDecibels, 0, 'f', 1);
    return tr("Oberwellen: %1").arg(parts.join(QStringLiteral(" \u00B7 ")));
}

QString FftWindow::peakText() const
{
    return m_peak->text();
}
