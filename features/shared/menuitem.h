#pragma once
// Items whose keys work window-wide, also while their menu is closed: the
// one way an item gets its keys.
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// A new item of menu, named name (the name the tests, the help and the
// options find it by), without keys.
QAction* addNamedItem(QMenu& menu, const char* name, const QString& text);
// item answers keys anywhere in window.
QAction* windowWide(QAction* item, QWidget& window, const QKeySequence& keys);
// A new item of menu, named name, that answers keys anywhere in the menu's window.
QAction* addWindowItem(QMenu& menu, const char* name, const QString& text, const QKeySequence& keys);
// A new on/off item of menu, named name, that answers keys anywhere in
// window; the main window's own items are shared with its other windows.
QAction* addWindowToggle(QMenu& menu, QWidget& window, const char* name, const QString& text, const QKeySequence& keys);
