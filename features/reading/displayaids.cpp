/*
 * Puts a level line item and a reference voltage menu into the given menu and carries their
 * choices to the chart and to channel A's scale. A level change draws the line and starts a
 * one-shot timer, whose timeout removes it.
 */
#include "features/reading/displayaids.h"

#include "display/scopechart.h"
#include "features/shared/referencevoltsmenu.h"

#include <QAction>
#include <QMenu>

DisplayAids::DisplayAids(QMenu& menu, ScopeChart& chart, VoltScales& volts)
    : QObject(&menu),
      m_chart(chart),
      m_volts(volts)
{
    setObjectName(QStringLiteral("displayAids"));
    menu.addSeparator();
    m_levelLine = menu.addAction(tr("Pegellinie"));
    m_levelLine->setObjectName(QStringLiteral("levelLine"));
    m_levelLine->setCheckable(true);
    // Checking the item draws nothing yet, as the line waits for the next levelMoved(); unchecking
    // removes it at once.
    connect(m_levelLine, &QAction::toggled, this, [this](bool on) {
        if (!on)
            m_chart.setLevelLine(std::nullopt);
    });
    m_lineTimer.setSingleShot(true);
    m_lineTimer.setInterval(LevelLineMs);
    connect(&m_lineTimer, &QTimer::timeout, this, [this] { m_chart.setLevelLine(std::nullopt); });

    m_reference = new ReferenceVoltsMenu(menu, tr("Referenzspannung"), "referenceVolts", volts.a());
    connect(m_reference, &ReferenceVoltsMenu::chosen, this, [this](std::optional<double> chosen) {
        if (chosen)
            setReferenceVolts(*chosen);
    });
}

void DisplayAids::setAskValue(AskValue ask)
{
    m_reference->setAskValue(std::move(ask));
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
    // Starting a running timer begins its interval anew: with moves at 0 and 600 ms the line goes
    // at 1600 ms.
    m_lineTimer.start();
}

void DisplayAids::setReferenceVolts(double volts)
{
    m_volts.setA(volts);
    m_reference->show();
    emit changed();
}
