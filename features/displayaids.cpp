/*
 * Shows the trigger level as a line for a short time after it moves, and lets the user choose the
 * reference voltage behind the volt scale. The voltage choices meet in setReferenceVolts(), which
 * updates the scale first, then the menu's checks and the chart's second axis, and at last emits
 * changed().
 */
#include "features/displayaids.h"

#include "display/scopechart.h"
#include "scope/fullscale.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
constexpr double BoardVolts = 3.3;
}

DisplayAids::DisplayAids(QMenu& menu, ScopeChart& chart, VoltScale& volts)
    : QObject(&menu),
      m_chart(chart),
      m_volts(volts)
{
    m_askValue = askValueWithQtDialog(menu);
    menu.addSeparator();
    m_levelLine = menu.addAction(tr("Pegellinie"));
    m_levelLine->setObjectName(QStringLiteral("levelLine"));
    m_levelLine->setCheckable(true);
    // Switching off removes the line at once instead of leaving it to the timer; switching on
    // draws nothing until the level moves.
    connect(m_levelLine, &QAction::toggled, this, [this](bool on) {
        if (!on)
            m_chart.setLevelLine(std::nullopt);
    });
    m_lineTimer.setSingleShot(true);
    m_lineTimer.setInterval(LevelLineMs);
    connect(&m_lineTimer, &QTimer::timeout, this, [this] { m_chart.setLevelLine(std::nullopt); });

    QMenu* choices = menu.addMenu(tr("Referenzspannung"));
    choices->setObjectName(QStringLiteral("referenceVolts"));
    auto* group = new QActionGroup(this);
    m_fiveVolts = choices->addAction(QStringLiteral("5 V"));
    m_threeVolts = choices->addAction(tr("3,3 V")); // the decimal mark is the language's
    m_otherVolts = choices->addAction(tr("Andere…"));
    // The group makes the three items exclusive, so checking one unchecks the one before.
    for (QAction* item : {m_fiveVolts, m_threeVolts, m_otherVolts}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    m_fiveVolts->setChecked(true);
    connect(m_fiveVolts, &QAction::triggered, this, [this] { setReferenceVolts(DefaultReferenceVolts); });
    connect(m_threeVolts, &QAction::triggered, this, [this] { setReferenceVolts(BoardVolts); });
    // A click has already moved the check to this item by the time the dialog opens, so a
    // cancelled dialog has to set the checks again.
    connect(m_otherVolts, &QAction::triggered, this, [this] {
        if (const std::optional<double> chosen = m_askValue(tr("Referenzspannung"),
                tr("Volt bei vollem Ausschlag (256 Bit):"), referenceVolts(), MinReferenceVolts, MaxReferenceVolts, 3))
            setReferenceVolts(*chosen);
        else
            setReferenceVolts(referenceVolts()); // the check goes back to the value in use
    });
}

void DisplayAids::setLevelLine(bool on)
{
    m_levelLine->setChecked(on);
}

bool DisplayAids::levelLine() const
{
    return m_levelLine->isChecked();
}

void DisplayAids::levelMoved(int level)
{
    if (!m_levelLine->isChecked())
        return;
    m_chart.setLevelLine(level);
    // Starting a running timer restarts it, so the line stays for LevelLineMs after the last move
    // of a drag, not after the first.
    m_lineTimer.start();
}

void DisplayAids::setReferenceVolts(double volts)
{
    m_volts.setReferenceVolts(volts);
    // The checks follow the value read back from the scale, not the argument. 5 V and 3.3 V
    // compare exactly because the menu passes the same constants; 4.2 checks the third item. The
    // items listen to triggered, which setChecked() does not emit, so this method is not entered
    // again.
    const double inUse = referenceVolts();
    m_fiveVolts->setChecked(inUse == DefaultReferenceVolts);
    m_threeVolts->setChecked(inUse == BoardVolts);
    m_otherVolts->setChecked(inUse != DefaultReferenceVolts && inUse != BoardVolts);
    // The second scale reads the trace in volts.
    m_chart.setYAxisFollows(2, 1, m_volts.voltsOf(1));
    emit changed();
}
