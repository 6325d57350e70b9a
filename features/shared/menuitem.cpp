#include "features/shared/menuitem.h"

#include <QAction>
#include <QMenu>

QAction* addWindowItem(QMenu& menu, const char* name, const QString& text, const QKeySequence& keys)
{
    QAction* item = menu.addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    menu.window()->addAction(item);
    return item;
}
