#include "features/shared/menuitem.h"

#include <QAction>
#include <QMenu>

QAction* windowWide(QAction* item, QWidget& window, const QKeySequence& keys)
{
    item->setShortcut(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    window.addAction(item);
    return item;
}

QAction* addWindowItem(QMenu& menu, const char* name, const QString& text, const QKeySequence& keys)
{
    QAction* item = menu.addAction(text);
    item->setObjectName(QLatin1String(name));
    return windowWide(item, *menu.window(), keys);
}

QAction* addWindowToggle(QMenu& menu, QWidget& window, const char* name, const QString& text, const QKeySequence& keys)
{
    QAction* item = menu.addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    return windowWide(item, window, keys);
}
