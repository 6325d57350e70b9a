/*
 * Builds the Extras menu and its submenus, which appear in the order they are initialised.
 */
#include "features/extrasmenu.h"

#include <QMenu>
#include <QMenuBar>

namespace {
QMenu* group(QMenu& extras, const char* name, const QString& title)
{
    QMenu* menu = extras.addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}
}

// Each submenu is added to *menu, so menu must be initialised first. The order of declaration in
// the struct decides that, not the order of this list; moving a member there also moves its
// submenu.
ExtrasMenu::ExtrasMenu(QMenuBar& bar)
    : menu(bar.addMenu(QStringLiteral("E&xtras"))),
      trigger(group(*menu, "triggerMenu", QStringLiteral("&Trigger"))),
      timeBase(group(*menu, "timeBaseMenu", QStringLiteral("&Zeitbasis"))),
      display(group(*menu, "displayMenu", QStringLiteral("&Anzeige"))),
      measure(group(*menu, "measureMenu", QStringLiteral("&Messen"))),
      historyAndRecording(group(*menu, "historyRecordingMenu", QStringLiteral("&Verlauf und Aufnahme"))),
      file(group(*menu, "fileMenu", QStringLiteral("&Datei"))),
      connection(group(*menu, "connectionMenu", QStringLiteral("&Schnittstelle")))
{
    menu->setObjectName(QStringLiteral("extrasMenu"));
}
