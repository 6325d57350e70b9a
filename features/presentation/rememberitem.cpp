/*
 * Adds a checkable entry below a separator at the menu's end; the entry's own check mark is all
 * that holds the choice.
 */
#include "features/presentation/rememberitem.h"

#include <QAction>
#include <QMenu>

RememberItem::RememberItem(QMenu& menu)
    : QObject(&menu)
{
    menu.addSeparator();
    m_remember = menu.addAction(tr("Einstellungen merken"));
    m_remember->setObjectName(QStringLiteral("remember"));
    m_remember->setCheckable(true);
}

bool RememberItem::remembers() const
{
    return m_remember->isChecked();
}

void RememberItem::setRemember(bool on)
{
    m_remember->setChecked(on);
}
