#pragma once
// A menu item whose keys work window-wide, also while its menu is closed.
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;

QAction* addWindowItem(QMenu& menu, const char* name, const QString& text, const QKeySequence& keys);
