/*
 * Gathers sample values and measured figures from live sweeps and shows the distribution of the
 * source chosen. sweepShown() adds to the counts and asks for a redraw; redraw() takes
 * distribution() and feeds the plot and the summary from it. Sample values are kept as 256 counts
 * per channel, figures as queues of single values whose bins are laid out at each redraw. Counting
 * happens only while the window is open. The counts hold for one sample span and the figures for
 * one time unit, and each store is emptied when its own basis changes.
 */
#include "features/analysis/histogramwindow.h"

#include "features/analysis/histogramview.h"
#include "scope/figuretexts.h"
#include "scope/sweepmeasurement.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

HistogramWindow::HistogramWindow(QMenu& extras, QWidget& mainWindow, const std::optional<Sweep>& shown,
    const SampleRate& rate, const VoltScales& volts, std::function<bool()> sweepIsLossy)
    : ItemWindow(mainWindow, extras, "histogram", tr("Histogramm")),
      m_shown(shown),
      m_rate(rate),
      m_volts(volts),
      m_sweepIsLossy(std::move(sweepIsLossy))
{
    setWindowTitle(tr("Histogramm"));
    setObjectName(QStringLiteral("histogramWindow"));
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("histogramSource"));
    m_source->addItems({tr("Samples Kanal A"), tr("Samples Kanal B")});
    // Elsewhere a figure's number is taken as the entry's index less FirstFigure, so the pair
    // figures skipped here have to come last in the enumeration; one in between would shift the
    // entries after it.
    for (std::size_t i = 0; i < FigureCount; ++i)
        if (!isPairFigure(Figure(i)))
            m_source->addItem(figureName(Figure(i)));
    m_source->setToolTip(tr("Die Verteilung der Samplewerte eines Kanals oder einer Messung von Kanal A"));
    m_span = new QComboBox(this);
    m_span->setObjectName(QStringLiteral("histogramSpan"));
    m_span->addItems({tr("Gezeigter Sweep"), tr("Gesammelt")});
    m_span->setToolTip(tr("Samplewerte des gezeigten Sweeps oder aller Sweeps seit Start"));
    auto* resetButton = new QPushButton(tr("Zurücksetzen"), this);
    resetButton->setObjectName(QStringLiteral("resetHistogram"));
    m_view = new HistogramView(this);
    m_view->setObjectName(QStringLiteral("histogramView"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("histogramSummary"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(m_source);
    controls->addWidget(m_span);
    controls->addStretch(1);
    controls->addWidget(resetButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_summary);
    resize(480, 320);
    // Connected last, since filling the boxes changes their index and redraw() needs the view and
    // the summary.
    connect(m_source, &QComboBox::currentIndexChanged, this, &HistogramWindow::redraw);
    connect(m_span, &QComboBox::currentIndexChanged, this, &HistogramWindow::redraw);
    connect(resetButton, &QPushButton::clicked, this, &HistogramWindow::reset);
}

void HistogramWindow::openChanged(bool open)
{
    if (open)
        redraw();
}

void HistogramWindow::setSource(int source)
{
    m_source->setCurrentIndex(source);
}

void HistogramWindow::setGathered(bool gathered)
{
    m_span->setCurrentIndex(gathered ? 1 : 0);
}

void HistogramWindow::reset()
{
    // The remembered span and time unit may stay: if the next sweep differs from them, it only
    // empties stores that hold nothing older.
    m_samples = {};
    for (std::deque<double>& values : m_figures)
        values.clear();
    redraw();
}

void HistogramWindow::sweepShown(const Sweep& sweep, SweepPresenter::Source source)
{
    // Sweeps that pass while the window is closed are missing from the gathered counts for good;
    // opening it only redraws.
    if (!isOpen())
        return;
    if (source == SweepPresenter::Source::Live && !m_sweepIsLossy()) {
        // Bins of another span (another data format) count other values.
        if (m_volts.span() != m_gatheredSpan) {
            m_samples = {};
            m_gatheredSpan = m_volts.span();
        }
        // Both channels are counted whatever source is chosen, so a change of source shows what
        // has been gathered so far.
        for (const Channel channel : {Channel::A, Channel::B})
            for (const Sample v : sweep.samplesOf(channel))
                ++m_samples[std::size_t(channel)][binOf(v, m_volts.span())];
        const std::optional<double> rate = m_rate.of(sweep);
        // Seconds and samples do not mix: the figures begin again when a rate comes or goes.
        if (rate.has_value() != m_timed) {
            for (std::deque<double>& values : m_figures)
                values.clear();
            m_timed = rate.has_value();
        }
        const FigureValues figures = figuresInUnits(figuresOf(sweep), rate);
        // A figure the sweep does not yield adds nothing, so the queues can differ in length and
        // the number of sweeps in the summary is the chosen figure's own.
        for (std::size_t i = 0; i < FigureCount; ++i) {
            if (!figures[i])
                continue;
            m_figures[i].push_back(*figures[i]);
            // One value goes in per sweep, so dropping one is enough to hold the limit: the
            // 100001st pushes out the first.
            if (m_figures[i].size() > MostValues)
                m_figures[i].pop_front();
        }
    }
    // Outside the condition, because a sweep that was not counted can still be the one shown,
    // whose own distribution is on display.
    redrawSoon();
}

Distribution HistogramWindow::distribution() const
{
    const int source = m_source->currentIndex();
    // The first two entries are the channels, so entry 4 reads m_figures[2]. Figures come from the
    // gathered values whatever m_span says.
    if (source >= FirstFigure) {
        const std::deque<double>& values = m_figures[std::size_t(source - FirstFigure)];
        return distributionOf(std::vector<double>(values.begin(), values.end()), FigureBins);
    }
    if (m_span->currentIndex() == 1)
        return distributionOf(m_samples[std::size_t(source)], m_volts.span());
    // Counted afresh from the sweep shown, apart from the gathered counts. Without a sweep all
    // bins stay at zero and the summary says that nothing was counted.
    std::array<std::uint64_t, 256> counts {};
    if (m_shown)
        for (const Sample v : m_shown->samplesOf(Channel(source)))
            ++counts[binOf(v, m_volts.span())];
    return distributionOf(counts, m_volts.span());
}

void HistogramWindow::redraw()
{
    const int source = m_source->currentIndex();
    // The choice between the sweep shown and the gathered ones exists for sample values only.
    m_span->setVisible(source < FirstFigure);
    const Distribution shown = distribution();
    // The bars' height in counts, their range in the source's unit.
    const std::uint64_t most = shown.counts.empty() ? 0 : *std::max_element(shown.counts.begin(), shown.counts.end());
    const bool samples = source < FirstFigure;
    // For sample values the upper end lies one past the last value, so a high of 256 is labelled
    // 255; a figure's range is labelled with its high as it is.
    m_view->show(shown,
        {QString::number(most), QStringLiteral("0"), valueText(shown.low),
            valueText(samples ? shown.high - 1 : shown.high)});
    m_summary->setText(summaryOf(shown));
}

QString HistogramWindow::valueText(double value) const
{
    // The unit follows the source selected now, so the value has to come from that same source.
    const int source = m_source->currentIndex();
    if (source < FirstFigure) {
        const VoltScale& scale = source == SamplesB ? m_volts.b() : m_volts.a();
        // A value in its own unit is its own figure.
        if (scale.ownUnit())
            return QString::number(value, 'f', 1);
        return tr("%1 Bit (%2 V)").arg(value, 0, 'f', 1).arg(scale.voltsOf(value), 0, 'f', 3);
    }
    // m_timed tells whether the gathered times are seconds or samples. Channel A's scale serves
    // here because the figures are measured on A.
    return figureText(Figure(source - FirstFigure), value, m_timed, 0, m_volts.a());
}

QString HistogramWindow::summaryOf(const Distribution& d) const
{
    // Without a count there is no mean or sigma to put into words, so this comes first.
    if (d.total == 0)
        return tr("Noch nichts gezählt");
    const QString moments = tr("Mittel %1 · σ %2").arg(valueText(d.mean), valueText(d.sigma));
    // The total counts samples for a channel but sweeps for a figure, which gives one value per
    // sweep.
    if (m_source->currentIndex() < FirstFigure)
        return tr("%1 · %2 Samples").arg(moments).arg(d.total);
    return tr("%1 · %2 Sweeps · von %3 bis %4").arg(moments).arg(d.total).arg(valueText(d.low), valueText(d.high));
}
