/*
 * Holds a tolerance band around a source sweep and tests the sweeps shown against it. create(),
 * createFrom() and load() fill m_source and m_sourceFirst, from which makeMask() derives m_mask;
 * showMask() then hands the band to the chart or takes it away. sweepShown() uses that mask while
 * the menu item is checked: it marks the failing samples and, for live sweeps, counts the result.
 * The checkable menu items themselves hold the on and stop settings, so there is no second flag to
 * keep in step.
 */
#include "features/analysis/masktest.h"

#include "base/exception.h"
#include "display/scopechart.h"
#include "features/reading/referencetraces.h"
#include "features/shared/menuitem.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointF>

// The menu is the QObject parent and deletes this object. chart, shown and volts are kept as
// references, so they must outlive it.
MaskTest::MaskTest(QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const VoltScales& volts,
    std::function<void()> stop, ErrorSink errors)
    : QObject(&menu),
      m_chart(chart),
      m_shown(shown),
      m_volts(volts),
      m_stop(std::move(stop)),
      m_errors(std::move(errors)),
      m_askValue(askValueWithQtDialog(chart)),
      m_askPath(askOpenPathWithQtDialog(menu))
{
    setObjectName(QStringLiteral("maskTest"));
    QMenu* mask = menu.addMenu(tr("Maskentest"));
    mask->setObjectName(QStringLiteral("maskMenu"));
    const auto item = [mask](const char* name, const QString& text) { return addNamedItem(*mask, name, text); };
    QAction* create = item("maskCreate", tr("Maske aus Sweep"));
    QAction* load = item("maskLoad", tr("Maske laden…"));
    m_on = item("maskOn", tr("Maskentest an"));
    m_on->setCheckable(true);
    QAction* tolerance = item("maskTolerance", tr("Toleranz…"));
    QAction* timeTolerance = item("maskTimeTolerance", tr("Zeittoleranz…"));
    m_stopOnFailure = item("maskStopOnFailure", tr("Bei Fehler anhalten"));
    m_stopOnFailure->setCheckable(true);
    QAction* reset = item("maskReset", tr("Zähler zurücksetzen"));
    connect(create, &QAction::triggered, this, [this] { this->create(); });
    connect(load, &QAction::triggered, this, [this] {
        guarded(m_errors, [this] {
            const QString path = m_askPath(tr("Maske laden"), traceFileFilter());
            if (!path.isEmpty())
                this->load(path);
        });
    });
    // Picked without a mask, the item makes one from the sweep shown first.
    connect(m_on, &QAction::triggered, this, [this](bool on) {
        if (on && !hasMask())
            this->create();
        // Qt has already checked the item when triggered arrives. If create() found no sweep,
        // setOn() takes the check off again.
        setOn(on);
    });
    connect(tolerance, &QAction::triggered, this, &MaskTest::askTolerance);
    connect(timeTolerance, &QAction::triggered, this, &MaskTest::askTimeTolerance);
    connect(reset, &QAction::triggered, this, &MaskTest::resetCounts);
}

bool MaskTest::create()
{
    if (!m_shown || m_shown->samples.empty())
        return false;
    createFrom(*m_shown);
    return true;
}

void MaskTest::createFrom(const Sweep& sweep)
{
    // The source is kept apart from the mask, with its first position, so that a later tolerance
    // change can build the band again in the same place.
    m_source = sweep.samples;
    m_sourceFirst = sweep.firstPosition;
    makeMask();
}

void MaskTest::load(const QString& path)
{
    try {
        // If reading throws, the assignment has not happened yet: the old source and mask stay.
        m_source = traceFileSamples(path).first;
        m_sourceFirst = 0;
        makeMask();
    } catch (const Exception& error) {
        throw Exception(tr("Die Maske %1 lässt sich nicht laden:\n%2")
                            .arg(QFileInfo(path).fileName(), QString::fromStdString(error.message()))
                            .toStdString());
    }
}

void MaskTest::makeMask()
{
    // The band is worked out from the source, never from the previous band, so tolerances do not
    // add up: going from 2 to 3 bits gives 3, not 5. The counts run on across a new mask.
    m_mask = Mask::around(m_source, m_sourceFirst, m_tolerance, m_timeTolerance, m_volts.span());
    showMask();
    emit changed();
}

void MaskTest::showMask()
{
    // The chart is given pointers into m_mask, so it must be told again whenever the mask is made
    // anew or testing is switched.
    if (isOn() && hasMask())
        m_chart.setMask(&m_mask.low, &m_mask.high, m_mask.firstPosition);
    else
        m_chart.setMask(nullptr, nullptr, 0);
    if (!isOn())
        m_chart.setMaskFailures({});
}

bool MaskTest::isOn() const
{
    return m_on->isChecked();
}

bool MaskTest::setOn(bool on)
{
    // setChecked() emits toggled but not triggered, so the menu handler does not run a second
    // time.
    m_on->setChecked(on && hasMask());
    showMask();
    emit changed();
    // True means the wanted state was reached: switching off succeeds, switching on without a mask
    // does not.
    return isOn() == on;
}

bool MaskTest::stopsOnFailure() const
{
    return m_stopOnFailure->isChecked();
}

void MaskTest::setStopOnFailure(bool on)
{
    m_stopOnFailure->setChecked(on);
}

void MaskTest::setTolerance(int bits)
{
    // Values out of range are pulled to the nearest limit, so -3 becomes 0. Without a mask the
    // value just waits for the next makeMask().
    m_tolerance = std::clamp(bits, 0, Mask::MaxTolerance);
    if (hasMask())
        makeMask();
}

void MaskTest::setTimeTolerance(int samples)
{
    m_timeTolerance = std::clamp(samples, 0, Mask::MaxTimeTolerance);
    if (hasMask())
        makeMask();
}

void MaskTest::askTolerance()
{
    if (const std::optional<double> bits = m_askValue(
            tr("Maskentoleranz"), tr("Toleranz nach oben und unten (Bit):"), m_tolerance, 0, Mask::MaxTolerance, 0))
        setTolerance(int(*bits));
}

void MaskTest::askTimeTolerance()
{
    if (const std::optional<double> samples = m_askValue(tr("Zeittoleranz der Maske"),
            tr("Toleranz nach links und rechts (Samples):"), m_timeTolerance, 0, Mask::MaxTimeTolerance, 0))
        setTimeTolerance(int(*samples));
}

void MaskTest::resetCounts()
{
    m_total = 0;
    m_failed = 0;
    emit changed();
}

QString MaskTest::statusText() const
{
    if (!isOn())
        return {};
    // Passes are not stored but derived: 120 tested and 2 failed give 118. m_failed only grows
    // after m_total has, so the difference cannot go below zero.
    return tr("Maske: %1 bestanden · %2 Fehler · %3 gesamt").arg(m_total - m_failed).arg(m_failed).arg(m_total);
}

void MaskTest::sweepShown(const Sweep& sweep, SweepPresenter::Source source)
{
    const bool whole = source == SweepPresenter::Source::Live || source == SweepPresenter::Source::History;
    if (!isOn() || !whole) {
        m_chart.setMaskFailures({});
        return;
    }
    testAgainst(m_mask, sweep.samples, sweep.firstPosition, m_verdict);
    std::vector<QPointF> marks;
    marks.reserve(m_verdict.failing.size());
    for (const std::int32_t position : m_verdict.failing)
        marks.emplace_back(position, sweep.samples[std::size_t(position - sweep.firstPosition)]);
    // Failing positions count on the sweep's own axis, so the index subtracts its first position:
    // position 140 in a sweep starting at 100 is sample 40.
    m_chart.setMaskFailures(std::move(marks));
    // A sweep of which no sample was tested is neither a pass nor a failure.
    if (source != SweepPresenter::Source::Live || m_verdict.tested == 0)
        return;
    // The status line's ticks show the counts: no refresh a sweep.
    ++m_total;
    if (!m_verdict.failing.empty())
        ++m_failed;
    // Stopping comes last, when the failing sweep already has its marks and is in the counts.
    if (!m_verdict.failing.empty() && stopsOnFailure())
        m_stop();
}
