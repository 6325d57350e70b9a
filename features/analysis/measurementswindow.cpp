/*
 * Measures the sweeps shown and lays the figures and their statistics out in a table. sweepShown()
 * measures a sweep and adds it to the statistics, setGroups() fits the columns to its channels,
 * and a timer calls refresh() to write the texts when something has changed. The table holds every
 * possible column from the start; groups are only hidden or shown, by columnPresent() and the
 * chosen tab. Sizing goes by the widths stored in m_columnWidths. Statistics stay in measured
 * units and become volts only when the texts are made.
 */
#include "features/analysis/measurementswindow.h"

#include "features/shared/screenplacement.h"
#include "scope/figuretexts.h"
#include "scope/sweepmeasurement.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The figure's name, then a group of these columns for each channel: A, B,
// C to H beside them, the math channel and a reference.
const char* const StatisticColumns[]
    = {QT_TRANSLATE_NOOP("MeasurementsWindow", "aktuell"), QT_TRANSLATE_NOOP("MeasurementsWindow", "Mittel"), "Min",
        "Max", "\u03C3", QT_TRANSLATE_NOOP("MeasurementsWindow", "Anzahl")};
// Every column number below follows from this size, here 6. statisticTexts() must return its texts
// in the same number and order as StatisticColumns.
constexpr int GroupSize = int(std::size(StatisticColumns));
constexpr int ChannelGroups = int(VoltScales::MaxNamed);
constexpr int MathGroup = ChannelGroups;
constexpr int GroupCount = ChannelGroups + 2;
// Column 0 holds the names, so groups start at 1, 7, 13 and so on. With 8 named channels there are
// 10 groups, the reference starts at column 55 and the table has 61 columns.
constexpr int ReferenceGroup = 1 + (GroupCount - 1) * GroupSize; // its first column
constexpr int ColumnCount = 1 + GroupCount * GroupSize;
constexpr int groupOf(int column)
{
    // Columns 1 to 6 give group 0 and column 7 gives group 1. Column 0 gives 0 as well, because -1
    // / 6 truncates to zero; columnPresent() therefore counts the name column as present.
    return (column - 1) / GroupSize;
}
QString belowResolutionTip()
{
    return QCoreApplication::translate("MeasurementsWindow",
        "Kürzer als zwei Abtastabstände: die Abtastung löst das nicht auf. "
        "Der wahre Wert ist kleiner.");
}
}

MeasurementsWindow::MeasurementsWindow(QMenu& extras, QWidget& mainWindow, const SampleRate& rate,
    const VoltScales& volts, std::function<bool()> sweepIsLossy)
    : ItemWindow(mainWindow, extras, "measurements", tr("Messungen"), Qt::CTRL | Qt::Key_M),
      m_rate(rate),
      m_volts(volts),
      m_sweepIsLossy(std::move(sweepIsLossy))
{
    setWindowTitle(tr("Messungen"));
    setObjectName(QStringLiteral("measurementsWindow"));
    m_table = new QTableWidget(int(FigureCount), ColumnCount, this);
    m_table->setObjectName(QStringLiteral("measurementTable"));
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < int(FigureCount); ++row)
        for (int column = 0; column < ColumnCount; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, cell);
        }
    // Columns as wide as their widest text can be, so that they do not jump
    // with the figures and none hides behind a scroll bar.
    const QFontMetrics metrics(m_table->font());
    const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    int nameWidth = 0;
    for (std::size_t i = 0; i < FigureCount; ++i)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(figureName(Figure(i))));
    const int valueWidth = metrics.horizontalAdvance(QStringLiteral("< -0.0000 /Sample"));
    m_columnWidths.resize(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column) {
        // The last column of a group, 6, 12 and so on, holds the count and needs only digits.
        // Column 0 is also divisible by the group size, so it has to be tested first.
        m_columnWidths[std::size_t(column)] = padding
            + (column == 0                    ? nameWidth
                    : column % GroupSize == 0 ? metrics.horizontalAdvance("88888888")
                                              : valueWidth);
        m_table->setColumnWidth(column, m_columnWidths[std::size_t(column)]);
    }
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("measurementSummary"));
    auto* resetButton = new QPushButton(tr("Zurücksetzen"), this);
    resetButton->setObjectName(QStringLiteral("resetMeasurements"));
    resetButton->setToolTip(tr("Die Statistik beginnt von vorn"));
    m_groupTabs = new QTabBar(this);
    m_groupTabs->setObjectName(QStringLiteral("measurementGroups"));
    m_groupTabs->setExpanding(false);
    m_groupTabs->hide();
    connect(m_groupTabs, &QTabBar::currentChanged, this, &MeasurementsWindow::showGroups);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groupTabs);
    layout->addWidget(m_table);
    auto* row = new QHBoxLayout;
    row->addWidget(m_summary, 1);
    row->addWidget(resetButton);
    layout->addLayout(row);
    connect(resetButton, &QPushButton::clicked, this, &MeasurementsWindow::reset);

    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu; adding it to the window is what makes its shortcut work.
    addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(tableText()); });

    m_timer.setInterval(RefreshMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Sweeps may come faster than the timer; they only set m_changed, and one refresh then
        // covers them all.
        if (m_changed)
            refresh();
    });
    // Set to a value other than the 1 passed next, as setGroups() returns early when nothing
    // differs and the header and hidden columns would never be set up.
    m_channels = 2;
    setGroups(1, MathOperation::Off);
}

void MeasurementsWindow::setGroups(int channels, const MathChoice& math)
{
    const bool two = channels >= 2;
    // With one channel only a filter can be shown, as it does without B. Any other operation falls
    // back to the default choice, while m_math keeps what was chosen.
    const MathChoice mathShown = two || isFilter(math.operation) ? math : MathChoice();
    if (channels == m_channels && mathShown == m_mathShown)
        return;
    // A change of the math channel alone leaves the channels' statistics running; only a new
    // number of channels ends them.
    if (channels != m_channels)
        for (FigureStatistics& statistics : m_statistics)
            statistics.reset();
    m_statisticsMath.reset();
    m_channels = channels;
    m_mathShown = mathShown;
    setHeader();
    // Rows are hidden before place(), because the window's height is taken from the rows still
    // visible.
    for (std::size_t i = 0; i < FigureCount; ++i)
        m_table->setRowHidden(int(i), isPairFigure(Figure(i)) && !two);
    if (isVisible())
        place();
    refresh();
}

void MeasurementsWindow::setHeader()
{
    // Group names where there are groups.
    const bool math = m_mathShown.operation != MathOperation::Off;
    QStringList tabNames;
    for (std::size_t channel = 0; channel < VoltScales::MaxNamed; ++channel)
        tabNames << m_volts.nameOf(channel);
    tabNames << mathLabel(m_mathShown) << m_referenceName;
    QStringList header {tr("Messung")};
    for (int group = 0; group < GroupCount; ++group) {
        // The names stand in group order, so the group number indexes them. A alone, without math,
        // gets plain column names with no prefix.
        const QString name = group == ReferenceGroup / GroupSize ? QString()
            : group > 0 || m_channels > 1 || math                ? tabNames[group] + QLatin1Char(' ')
                                                                 : QString();
        for (const char* column : StatisticColumns)
            header << name + tr(column);
    }
    // A reference is one sweep: its figures, without statistics.
    header[ReferenceGroup] = m_referenceName;
    m_table->setHorizontalHeaderLabels(header);
    // A tab a group present, named as its columns are; the chosen one stays chosen.
    const int chosen = m_groupTabs->currentIndex() >= 0 ? m_groupTabs->tabData(m_groupTabs->currentIndex()).toInt() : 0;
    // Removing and adding tabs would emit currentChanged and run showGroups() on a half-built bar.
    // With the signals blocked, it is called once by hand at the end.
    const QSignalBlocker quiet(m_groupTabs);
    while (m_groupTabs->count() > 0)
        m_groupTabs->removeTab(0);
    for (int group = 0; group < GroupCount; ++group)
        if (columnPresent(1 + group * GroupSize)) {
            const int tab = m_groupTabs->addTab(tabNames[group]);
            m_groupTabs->setTabData(tab, group);
            if (group == chosen)
                m_groupTabs->setCurrentIndex(tab);
        }
    showGroups();
}

bool MeasurementsWindow::columnPresent(int column) const
{
    const int group = groupOf(column);
    if (group < ChannelGroups)
        return group < m_channels;
    if (group == MathGroup)
        return m_mathShown.operation != MathOperation::Off;
    // Of the reference's six columns only the first is ever present, the others stay hidden.
    return m_reference && column == ReferenceGroup;
}

void MeasurementsWindow::showGroups()
{
    const bool compact = compactGroups();
    const int chosen = m_groupTabs->currentIndex() >= 0 ? m_groupTabs->tabData(m_groupTabs->currentIndex()).toInt() : 0;
    for (int column = 1; column < ColumnCount; ++column)
        m_table->setColumnHidden(column, !columnPresent(column) || (compact && groupOf(column) != chosen));
    m_groupTabs->setVisible(compact);
}

int MeasurementsWindow::columnsWidth(bool compact) const
{
    // A hidden column's section is 0 wide: the widths it was given count.
    int all = 0, widestGroup = 0, group = 0;
    for (int column = 1; column < ColumnCount; ++column) {
        if (columnPresent(column)) {
            all += m_columnWidths[std::size_t(column)];
            group += m_columnWidths[std::size_t(column)];
        }
        if (column % GroupSize == 0) {
            widestGroup = std::max(widestGroup, group);
            group = 0;
        }
    }
    widestGroup = std::max(widestGroup, group);
    // With a name column of 100 and two channel groups of 500 each, this gives 1100 side by side
    // and 600 when one group is shown at a time.
    return m_columnWidths[0] + (compact ? widestGroup : all);
}

bool MeasurementsWindow::compactGroups() const
{
    const QWidget* main = parentWidget();
    const QScreen* shownOn = main ? main->screen() : screen();
    if (!shownOn)
        return false;
    const int decoration = main ? main->frameGeometry().width() - main->width() : 0;
    // The test always uses the full width without tabs, whatever is shown now, so the answer does
    // not flip once the tabs appear. The main window's frame stands in for this window's own: 1900
    // wide plus 16 of frame still fits a screen of 1920.
    return sizeFor(columnsWidth(false), false).width() + decoration > shownOn->availableGeometry().width();
}

void MeasurementsWindow::setReference(
    const std::vector<Sample>* samples, const QString& name, std::optional<double> samplesPerSecond)
{
    // Null or empty samples mean no reference. The figures are measured here once, and the samples
    // are not needed afterwards; units are applied at each refresh().
    m_reference = samples && !samples->empty() ? std::optional(measureFigures(*samples)) : std::nullopt;
    m_referenceName = name;
    m_referenceRate = samplesPerSecond;
    setHeader();
    if (isVisible())
        place();
    refresh();
}

void MeasurementsWindow::place()
{
    // Every column and row in view, beside the main window where the screen
    // has room, else within the screen and off the status line.
    resize(tableSize());
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    // The plot is found by its object name. Without a main window or such a widget, the window is
    // sized but not moved.
    if (const QWidget* plot = main ? main->findChild<QWidget*>(QStringLiteral("chart")) : nullptr) {
        placeBeside(*this, *main, *plot, *main->statusBar());
        // The status line grows with a long readout, and the main window
        // moves up to keep it on the screen.
        main->statusBar()->installEventFilter(this);
        main->installEventFilter(this);
    }
}

bool MeasurementsWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    if (main && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && isVisible())
        keepOffStatusLine(*this, *main->statusBar());
    // The event is only observed here and goes on to the base class, so the main window and status
    // line still handle their own moves and resizes.
    return ItemWindow::eventFilter(watched, event);
}

QSize MeasurementsWindow::tableSize() const
{
    const bool compact = compactGroups();
    return sizeFor(columnsWidth(compact), compact);
}

QSize MeasurementsWindow::sizeFor(int columnsWidth, bool withTabs) const
{
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * m_table->frameWidth();
    // Room for a vertical scroll bar is always included, so that one appearing does not cover the
    // last column.
    const int width
        = columnsWidth + frame + m_table->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    const int tabs = withTabs ? m_groupTabs->sizeHint().height() + layout()->spacing() : 0;
    const int height = m_table->horizontalHeader()->height() + m_table->verticalHeader()->length() + frame
        + layout()->spacing() + m_summary->sizeHint().height() + margins.top() + margins.bottom() + tabs;
    return {width, height};
}

void MeasurementsWindow::aboutToOpen()
{
    // Placing happens at the first opening only; afterwards this leaves the position alone.
    if (m_placed)
        return;
    m_placed = true;
    refresh();
    place();
}

void MeasurementsWindow::openChanged(bool open)
{
    if (open) {
        refresh();
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void MeasurementsWindow::setGate(std::optional<std::pair<double, double>> positions)
{
    // Keeps the statistics when the same gate is set again, as happens when the cursors report a
    // change that does not alter it. A real change resets them, because figures of different
    // stretches do not belong together.
    if (positions == m_gate)
        return;
    m_gate = positions;
    reset();
}

void MeasurementsWindow::sweepShown(const Sweep& whole, SweepPresenter::Source source)
{
    using Source = SweepPresenter::Source;
    const std::optional<Sweep> gated
        = m_gate ? std::optional(whole.between(m_gate->first, m_gate->second)) : std::nullopt;
    // Without a gate this refers to the sweep passed in, so it is not copied.
    const Sweep& sweep = gated ? *gated : whole;
    const std::optional<double> rate = m_rate.of(sweep);
    const bool two = sweep.hasB();
    // A and B, and with both the channels beside them.
    const int channels = two ? 2 + int(std::min(sweep.more.size(), std::size_t(ChannelGroups - 2))) : 1;
    // Measured only where they are shown or kept: most sweeps are neither.
    auto measured = [&](int channel) {
        if (channel >= channels)
            return FigureValues();
        if (channel >= 2)
            return figuresInUnits(measureFigures(sweep.more[std::size_t(channel - 2)]), rate);
        return figuresInUnits(channel == 1 ? figuresOf(sweep, Channel::B) : figuresOf(sweep, Channel::A, true), rate);
    };
    auto measuredMath = [&] {
        const std::vector<double> values = mathValues(sweep, m_mathShown, m_volts.bInA(), rate);
        return figuresInUnits(values.empty() ? FigureValues() : measureFigures(values), rate);
    };
    // A sweep from the history is taken even while the window is closed. setGroups() is not called
    // for it, since a different number of channels would wipe the statistics; channels it lacks
    // get empty figures.
    if (source == Source::History) {
        for (int channel = 0; channel < ChannelGroups; ++channel)
            m_statistics[std::size_t(channel)].setCurrent(measured(channel));
        m_statisticsMath.setCurrent(measuredMath());
        if (isOpen())
            refresh();
        return;
    }
    if (!isOpen() || source == Source::Filling)
        return;
    if (source == Source::Roll) {
        // With pictures 100 ms apart, the one at 0 is counted, those at 100 and 200 are skipped,
        // and the one at 300 is counted and starts the interval again.
        if (m_sinceRollCounted.isValid() && !m_sinceRollCounted.hasExpired(RefreshMs))
            return;
        m_sinceRollCounted.start();
    }
    m_rolling = source == Source::Roll;
    // Each figure is kept as measured, at the rate of its moment; seconds and
    // samples do not mix, so the statistics begin again when a rate comes or goes.
    if (rate.has_value() != m_timed) {
        resetStatistics();
        m_timed = rate.has_value();
    }
    // This has to come before the adding: it may reset the statistics, and this sweep is then the
    // first in the new groups. It also sets m_mathShown, which measuredMath() reads.
    setGroups(channels, m_math);
    m_resolution = timeResolution(rate);
    const bool lossy = m_sweepIsLossy();
    for (int channel = 0; channel < channels; ++channel)
        m_statistics[std::size_t(channel)].add(measured(channel), lossy);
    if (m_mathShown.operation != MathOperation::Off)
        m_statisticsMath.add(measuredMath(), lossy);
    m_changed = true;
}

void MeasurementsWindow::setMath(const MathChoice& math)
{
    // The choice is kept even where one channel cannot show it; sweepShown() passes it to
    // setGroups() again, so it appears once B arrives.
    m_math = math;
    setGroups(m_channels, math);
}

void MeasurementsWindow::voltsChanged()
{
    m_statisticsMath.reset();
    refresh();
}

void MeasurementsWindow::resetStatistics()
{
    for (FigureStatistics& statistics : m_statistics)
        statistics.reset();
    m_statisticsMath.reset();
}

void MeasurementsWindow::reset()
{
    resetStatistics();
    // Until the next sweep, the units follow the current rate. sweepShown() corrects them if the
    // sweep's own rate says otherwise.
    m_timed = m_rate.value().has_value();
    m_resolution = timeResolution(m_rate.value());
    m_rolling = false;
    // An invalid timer lets the next roll picture count at once instead of waiting out the
    // interval.
    m_sinceRollCounted.invalidate();
    refresh();
}

void MeasurementsWindow::refresh()
{
    m_changed = false;
    bool belowResolution = false;
    FigureStatistics reference;
    if (m_reference)
        reference.setCurrent(figuresInUnits(*m_reference, m_timed ? m_rate.of(m_referenceRate) : std::nullopt));
    for (std::size_t i = 0; i < FigureCount; ++i) {
        const QStringList texts = rowTexts(Figure(i), reference, belowResolution);
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* cell = m_table->item(int(i), column);
            cell->setText(texts[column]);
            cell->setToolTip(texts[column].startsWith(QLatin1Char('<')) ? belowResolutionTip() : QString());
        }
    }
    // Channel A is in every sweep counted, so its statistics give the number of sweeps for the
    // whole table.
    QString summary
        = (m_rolling ? tr("%1 Rollbilder seit Start") : tr("%1 Sweeps seit Start")).arg(m_statistics[0].sweeps());
    if (m_statistics[0].lossyLeftOut() > 0)
        summary += tr(" · %1 mit Verlusten ausgelassen").arg(m_statistics[0].lossyLeftOut());
    if (!m_timed)
        summary += tr(" · Abtastrate unbekannt: Zeiten in Samples");
    if (belowResolution)
        summary += tr(" · < unter zwei Abtastabständen");
    if (m_gate)
        summary += tr(" · nur zwischen den Cursorn");
    m_summary->setText(summary);
}

QStringList MeasurementsWindow::rowTexts(Figure figure, const FigureStatistics& reference, bool& belowResolution) const
{
    // The figures between the channels are A's; the other columns stay empty
    // there, as do those of channels not present.
    const bool pair = isPairFigure(figure);
    // Blank groups still hold six texts, because refresh() reads one text for every column, hidden
    // or not. The order of channels, math and reference must match the header's.
    const QStringList blank(GroupSize, QString());
    QStringList texts {figureName(figure)};
    for (int channel = 0; channel < ChannelGroups; ++channel)
        texts += (pair && channel > 0) || channel >= m_channels
            ? blank
            : statisticTexts(
                m_statistics[std::size_t(channel)], figure, m_volts.scaleAt(std::size_t(channel)), belowResolution);
    texts += pair ? blank : statisticTexts(m_statisticsMath, figure, m_volts.a(), belowResolution);
    texts += pair ? blank : statisticTexts(reference, figure, m_volts.a(), belowResolution);
    return texts;
}

QStringList MeasurementsWindow::statisticTexts(
    const FigureStatistics& statistics, Figure figure, const VoltScale& scale, bool& belowResolution) const
{
    const RunningFigure& f = statistics[figure];
    // With nothing counted there is no mean, minimum, maximum or spread to show. The current
    // figure is passed on regardless, as a history sweep sets it without counting.
    const bool any = f.count > 0;
    auto value = [&](std::optional<double> v, double resolution) {
        QString text = figureText(figure, v, m_timed, resolution, scale);
        // The flag is only ever raised here; refresh() clears it once and passes it through all
        // rows for the note in the summary.
        belowResolution = belowResolution || text.startsWith(QLatin1Char('<'));
        return text;
    };
    const std::optional<double> none;
    return {value(f.current, m_resolution), value(any ? f.mean : none, m_resolution),
        value(any ? f.min : none, m_resolution), value(any ? f.max : none, m_resolution),
        value(any ? f.sigma() : none, 0), QString::number(f.count)};
}

QString MeasurementsWindow::tableText() const
{
    QStringList lines;
    // Row -1 stands for the header line. Columns are chosen by columnPresent() and not by what is
    // hidden, so groups behind other tabs are copied too.
    for (int row = -1; row < m_table->rowCount(); ++row) {
        if (row >= 0 && m_table->isRowHidden(row))
            continue;
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            if (columnPresent(column))
                cells << (row < 0 ? m_table->horizontalHeaderItem(column)->text() : m_table->item(row, column)->text());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
