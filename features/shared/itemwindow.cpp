/*
 * The item's check mark is the only record of whether the window is open. A click on the item, a
 * call from code and closing the window all pass through setOpen().
 */
#include "features/shared/itemwindow.h"

#include "features/shared/menuitem.h"
#include "features/shared/windowkeys.h"

#include <QAction>
#include <QCloseEvent>

ItemWindow::ItemWindow(
    QWidget& mainWindow, QMenu& menu, const char* name, const QString& text, const QKeySequence& keys)
    : QWidget(&mainWindow, Qt::Window),
      m_item(addWindowToggle(menu, mainWindow, name, text, keys))
{
    connect(m_item, &QAction::toggled, this, &ItemWindow::setOpen);
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(RedrawMs);
    connect(&m_redraw, &QTimer::timeout, this, [this] { redraw(); });
}

void ItemWindow::redrawSoon()
{
    // A running timer is not restarted, or sweeps arriving every 50 ms would put the redraw off
    // for ever.
    if (!m_redraw.isActive())
        m_redraw.start();
}

bool ItemWindow::isOpen() const
{
    return m_item->isChecked();
}

void ItemWindow::setOpen(bool on)
{
    m_item->setChecked(on);
    if (on) {
        shareWindowKeys(*parentWidget(), *this);
        aboutToOpen();
    }
    setVisible(on);
    openChanged(on);
}

void ItemWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    setOpen(false);
}
