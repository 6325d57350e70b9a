/*
 * Switches the application's palette and the colours of chart, volt axis and persistence together.
 * Each change of the menu item, by hand or through setOn(), runs apply(), and applied() comes
 * last, when the chart already has the new scheme.
 */
#include "features/presentation/darkscheme.h"

#include "display/colorscheme.h"
#include "display/scopechart.h"
#include "features/reading/persistence.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {
// The chart's volt scale, beside the bit scale.
constexpr int VoltsLayer = 2;
}

DarkScheme::DarkScheme(QMenu& menu, ScopeChart& chart, Persistence& persistence)
    : QObject(&menu),
      m_chart(chart),
      m_persistence(persistence),
      m_designed(QApplication::palette())
{
    m_item = menu.addAction(tr("Dunkel"));
    m_item->setObjectName(QStringLiteral("dark"));
    m_item->setCheckable(true);
    connect(m_item, &QAction::toggled, this, &DarkScheme::apply);
}

bool DarkScheme::isOn() const
{
    return m_item->isChecked();
}

void DarkScheme::setOn(bool on)
{
    m_item->setChecked(on);
}

void DarkScheme::apply(bool dark)
{
    // Switching off goes back to the palette copied in the constructor. The light scheme is built
    // from that copy too, not from the current palette, which may still be the dark one.
    QApplication::setPalette(dark ? ColorScheme::darkPalette() : m_designed);
    const ColorScheme scheme = dark ? ColorScheme::dark() : ColorScheme::light(m_designed);
    m_chart.setScheme(scheme);
    m_chart.axisY(VoltsLayer).color = scheme.voltsAxis;
    // XY reads volts across too.
    if (m_chart.xy())
        m_chart.axisX(VoltsLayer).color = scheme.voltsAxis;
    m_persistence.setShade(scheme.persistence);
    emit applied(scheme);
}
