/*
 * Lets the window grow and places the client's children by hand, without a layout. The designed
 * size and rectangles are recorded once at construction; after that each resize of the client,
 * caught by the event filter, computes the places from them anew, so repeated resizing adds up no
 * errors.
 */
#include "features/presentation/freesize.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

FreeSize::FreeSize(QMenu& menu, QMainWindow& window, QWidget& client, QWidget& chart, QWidget& slider)
    : QObject(&menu),
      m_window(window),
      m_client(client),
      m_chart(chart),
      m_slider(slider),
      m_designedSize(client.size())
{
    // The children must stand at their designed places by now; one added later is not moved. Only
    // direct children are taken, as deeper ones move with their parents.
    for (QWidget* child : client.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        m_placed.push_back({child, child->geometry()});
    m_item = menu.addAction(tr("Fenstergröße frei"));
    m_item->setObjectName(QStringLiteral("resizable"));
    m_item->setCheckable(true);
    connect(m_item, &QAction::toggled, this, &FreeSize::apply);
    client.installEventFilter(this);
}

bool FreeSize::isOn() const
{
    return m_item->isChecked();
}

void FreeSize::setOn(bool on)
{
    m_item->setChecked(on);
}

void FreeSize::apply(bool on)
{
    if (on) {
        m_client.setMinimumSize(m_designedSize);
        m_client.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_window.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        // The fixed frame's limits stay on the window until lifted.
        m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // A maximised window is brought back to normal before its size is fixed.
        if (m_window.isMaximized() || m_window.isFullScreen())
            m_window.showNormal();
        m_client.setFixedSize(m_designedSize);
        m_window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    m_window.statusBar()->setSizeGripEnabled(on);
    m_window.adjustSize();
}

bool FreeSize::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched, not consumed, so the client still handles its own resize.
    if (watched == &m_client && event->type() == QEvent::Resize)
        layOut();
    return QObject::eventFilter(watched, event);
}

void FreeSize::layOut()
{
    // With a design of 800 by 600 and a client of 1000 by 700, dx is 200 and dy 100: the chart
    // grows by both, the slider moves 200 to the right and grows 100 taller, and the rest only
    // moves 200 to the right. A client below the designed size counts as zero, so nothing shrinks.
    const int dx = std::max(0, m_client.width() - m_designedSize.width());
    const int dy = std::max(0, m_client.height() - m_designedSize.height());
    for (const Placed& placed : m_placed) {
        QRect r = placed.designed;
        if (placed.widget == &m_chart)
            r.adjust(0, 0, dx, dy);
        else if (placed.widget == &m_slider)
            r.adjust(dx, 0, dx, dy);
        else
            r.translate(dx, 0);
        placed.widget->setGeometry(r);
    }
}
