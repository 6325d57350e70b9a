/*
 * Turns the menu item's check and the cursors' state into the gate of the measurements window.
 * Both signals lead to apply(), which works the gate out afresh, so their order does not matter.
 */
#include "features/analysis/measurementgate.h"

#include "features/analysis/measurementswindow.h"
#include "features/reading/cursors.h"
#include "features/shared/menuitem.h"

#include <QAction>
#include <QMenu>

MeasurementGate::MeasurementGate(QMenu& menu, const Cursors& cursors, MeasurementsWindow& measurements)
    : QObject(&menu),
      m_cursors(cursors),
      m_measurements(measurements)
{
    m_item = addNamedItem(menu, "measurementGate", tr("Nur zwischen den Cursorn"));
    m_item->setCheckable(true);
    connect(m_item, &QAction::toggled, this, &MeasurementGate::apply);
    connect(&cursors, &Cursors::changed, this, &MeasurementGate::apply);
}

void MeasurementGate::apply()
{
    const auto& [a, b] = m_cursors.positions();
    const bool placed = a >= 0 && b >= 0; // a cursor not placed yet is at -1
    // setGate() ignores an unchanged gate; a different one makes the statistics begin again.
    m_measurements.setGate(
        m_item->isChecked() && m_cursors.isOn() && placed ? std::optional(std::pair(a, b)) : std::nullopt);
}
