#pragma once
// Tooltips that say what each control and menu item does and which key does
// it too, and the window-wide keys of the buttons.
#include <QKeySequence>
#include <QString>

class QWidget;

// "what (key)", or what alone without a key.
QString helpText(const QString& what, const QKeySequence& keys);

// Gives the window's controls and menu items, found by their object names,
// their tooltips, and Start, Stop and Clr their keys F5, F6 and F7; a menu's
// items without a name of their own are named by the menu's text. Call once
// every item is in place.
void addControlHelp(QWidget& window);
