/*
 * Switches the chart's mouse action between zooming by rectangle and zooming by drag, with the
 * menu item's check mark as the only state.
 */
#include "features/reading/zoomframe.h"

#include "display/scopechart.h"

#include <QAction>
#include <QMenu>

ZoomFrame::ZoomFrame(QMenu& extras, ScopeChart& chart)
    : QObject(&extras),
      m_chart(chart)
{
    m_item = extras.addAction(tr("Zoom-Rahmen"));
    m_item->setObjectName(QStringLiteral("zoomFrame"));
    m_item->setCheckable(true);
    // Runs on a change of the check mark only, so until the first one the chart keeps the mouse
    // action it had.
    connect(m_item, &QAction::toggled, this,
        [this](bool on) { m_chart.mouseAction = on ? MouseAction::ZoomRect : MouseAction::ZoomDrag; });
}

bool ZoomFrame::isOn() const
{
    return m_item->isChecked();
}

void ZoomFrame::setOn(bool on)
{
    m_item->setChecked(on);
}
