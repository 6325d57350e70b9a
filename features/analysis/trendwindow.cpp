/*
 * Collects the figures of live sweeps into one trend per figure and shows the chosen one as a
 * plot, a summary line and CSV. sweepShown adds the values and asks for a redraw; redraw rebuilds
 * view and summary from the chosen trend alone. Times count from m_start, the end of the first
 * sweep taken after a reset, and m_timed records whether the trends were measured with a known
 * sample rate.
 */
#include "features/analysis/trendwindow.h"

#include "features/analysis/trendview.h"
#include "features/shared/askpath.h"
#include "features/shared/checkedsave.h"
#include "scope/figuretexts.h"
#include "scope/sweepmeasurement.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TrendWindow::TrendWindow(QMenu& extras, QWidget& mainWindow, const SampleRate& rate, const VoltScales& volts,
    std::function<bool()> sweepIsLossy, ErrorSink errors)
    : ItemWindow(mainWindow, extras, "trend", tr("Trend")),
      m_rate(rate),
      m_volts(volts),
      m_sweepIsLossy(std::move(sweepIsLossy)),
      m_errors(std::move(errors))
{
    setWindowTitle(tr("Trend"));
    setObjectName(QStringLiteral("trendWindow"));
    m_askPath = askSavePathWithQtDialog(*this);
    m_figure = new QComboBox(this);
    m_figure->setObjectName(QStringLiteral("trendFigure"));
    // The index in the box is cast straight to a Figure and back by figure and setFigure, so the
    // pair figures left out here must come after all those kept.
    for (std::size_t i = 0; i < FigureCount; ++i)
        if (!isPairFigure(Figure(i)))
            m_figure->addItem(figureName(Figure(i)));
    // Set before currentIndexChanged is connected, because redraw uses m_view and m_summary, which
    // are created further down.
    m_figure->setCurrentIndex(int(Figure::Frequency));
    m_figure->setToolTip(tr("Die Messung von Kanal A, deren Verlauf gezeigt wird"));
    auto* save = new QPushButton(tr("CSV speichern…"), this);
    save->setObjectName(QStringLiteral("saveTrend"));
    auto* resetButton = new QPushButton(tr("Zurücksetzen"), this);
    resetButton->setObjectName(QStringLiteral("resetTrend"));
    m_view = new TrendView(this);
    m_view->setObjectName(QStringLiteral("trendView"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("trendSummary"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(m_figure);
    controls->addStretch(1);
    controls->addWidget(save);
    controls->addWidget(resetButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_summary);
    resize(560, 320);
    connect(m_figure, &QComboBox::currentIndexChanged, this, &TrendWindow::redraw);
    connect(resetButton, &QPushButton::clicked, this, &TrendWindow::reset);
    connect(save, &QPushButton::clicked, this, [this] {
        guarded(m_errors, [this] {
            const QString path = m_askPath(tr("Trend speichern"), QStringLiteral("trend.csv"), tr("CSV (*.csv)"));
            if (!path.isEmpty())
                this->save(path);
        });
    });
}

void TrendWindow::openChanged(bool open)
{
    if (open)
        redraw();
}

void TrendWindow::setFigure(Figure figure)
{
    m_figure->setCurrentIndex(int(figure));
}

Figure TrendWindow::figure() const
{
    return Figure(m_figure->currentIndex());
}

void TrendWindow::reset()
{
    // Clears the trends of all figures, not just the chosen one, since they share m_start as their
    // zero.
    for (Trend& trend : m_trends)
        trend.clear();
    m_start.reset();
    redraw();
}

void TrendWindow::sweepShown(const Sweep& sweep, SweepPresenter::Source source)
{
    // Closing the window keeps trends and m_start, so time runs on: closed from 60 s to 90 s, the
    // trend has no points in between and goes on at 90.
    if (!isOpen() || source != SweepPresenter::Source::Live || m_sweepIsLossy())
        return;
    const std::optional<double> rate = m_rate.of(sweep);
    // Seconds and samples do not mix: the trends begin again when a rate comes or goes.
    if (rate.has_value() != m_timed) {
        reset();
        m_timed = rate.has_value();
    }
    if (!m_start)
        m_start = sweep.ended;
    const double seconds = std::chrono::duration<double>(sweep.ended - *m_start).count();
    const FigureValues figures = figuresInUnits(figuresOf(sweep), rate);
    // Each figure is recorded whether chosen or not, so another choice in the box shows its past
    // at once. A figure the sweep does not yield adds no point, so trends can differ in length.
    for (std::size_t i = 0; i < FigureCount; ++i)
        if (figures[i])
            m_trends[i].add(seconds, *figures[i]);
    redrawSoon();
}

double TrendWindow::shownValue(double value) const
{
    // Levels are converted when read, not when stored, so a new reference voltage applies to the
    // whole trend at the next redraw.
    return isLevelFigure(figure()) ? m_volts.a().voltsOf(value) : value;
}

void TrendWindow::redraw()
{
    const std::vector<Trend::Point>& points = trend().points();
    std::vector<QPointF> shown;
    shown.reserve(points.size());
    for (const Trend::Point& point : points)
        shown.emplace_back(point.seconds, shownValue(point.value));
    if (points.empty()) {
        m_view->show({}, {});
        m_summary->setText(tr("Noch nichts gemessen"));
        return;
    }
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const Trend::Point& a, const Trend::Point& b) { return a.value < b.value; });
    // Minutes to hours read best in their own unit.
    const auto timeText = [](double seconds) {
        // For example 90 gives "90.0 s", 600 gives "10.0 min" and 9000 gives "2.50 h".
        return seconds < 120 ? tr("%1 s").arg(seconds, 0, 'f', 1)
            : seconds < 7200 ? tr("%1 min").arg(seconds / 60, 0, 'f', 1)
                             : tr("%1 h").arg(seconds / 3600, 0, 'f', 2);
    };
    const auto valueText = [this](double value) { return figureText(figure(), value, m_timed, 0, m_volts.a()); };
    m_view->show(std::move(shown),
        {valueText(high->value), valueText(low->value), timeText(points.front().seconds),
            timeText(points.back().seconds)});
    m_summary->setText(tr("%1 über %2 · von %3 bis %4 · zuletzt %5")
                           .arg(figureName(figure()), timeText(points.back().seconds - points.front().seconds))
                           .arg(valueText(low->value), valueText(high->value), valueText(points.back().value)));
}

QByteArray TrendWindow::csv() const
{
    // QByteArray::number writes a decimal point in every locale, so the comma is free to separate
    // the columns.
    QByteArray text = "time_s," + figureName(figure()).toUtf8() + " (" + figureUnit(figure(), m_timed).toUtf8() + ")\n";
    for (const Trend::Point& point : trend().points())
        text += QByteArray::number(point.seconds, 'g', 9) + ',' + QByteArray::number(shownValue(point.value), 'g', 9)
            + '\n';
    return text;
}

void TrendWindow::save(const QString& path) const
{
    const QByteArray text = csv();
    // A short or failed write returns a count other than the text's size, and the lambda then
    // reports false.
    saveChecked(path, [&text](QIODevice& file) { return file.write(text) == text.size(); });
}
