/*
 * Builds menu items in two steps, which the last two functions combine: addNamedItem() makes the
 * item and windowWide() gives it its keys.
 */
#include "features/shared/menuitem.h"

#include <QAction>
#include <QMenu>

QAction* windowWide(QAction* item, QWidget& window, const QKeySequence& keys)
{
    item->setShortcut(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut answers through the widgets that hold its action, so the item is added to
    // window besides its menu.
    window.addAction(item);
    return item;
}

QAction* addNamedItem(QMenu& menu, const char* name, const QString& text)
{
    QAction* item = menu.addAction(text);
    item->setObjectName(QLatin1String(name));
    return item;
}

QAction* addWindowItem(QMenu& menu, const char* name, const QString& text, const QKeySequence& keys)
{
    return windowWide(addNamedItem(menu, name, text), *menu.window(), keys);
}

QAction* addWindowToggle(QMenu& menu, QWidget& window, const char* name, const QString& text, const QKeySequence& keys)
{
    QAction* item = addNamedItem(menu, name, text);
    item->setCheckable(true);
    return windowWide(item, window, keys);
}
