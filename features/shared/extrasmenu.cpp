/*
 * Builds the menu and its groups entirely in the constructor's initialiser list. Members are
 * initialised in the order the struct declares them, so menu exists before group() is handed it,
 * and the same order is the one the user sees.
 */
#include "features/shared/extrasmenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace {
QMenu* group(QMenu& extras, const char* name, const QString& title)
{
    // The submenu belongs to extras, so the pointers kept in the struct stay valid only while that
    // menu lives.
    QMenu* menu = extras.addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}
}

ExtrasMenu::ExtrasMenu(QMenuBar& bar)
    : menu(bar.addMenu(QCoreApplication::translate("ExtrasMenu", "E&xtras"))),
      trigger(group(*menu, "triggerMenu", QCoreApplication::translate("ExtrasMenu", "&Trigger"))),
      timeBase(group(*menu, "timeBaseMenu", QCoreApplication::translate("ExtrasMenu", "&Zeitbasis"))),
      display(group(*menu, "displayMenu", QCoreApplication::translate("ExtrasMenu", "&Anzeige"))),
      channels(group(*menu, "channelsMenu", QCoreApplication::translate("ExtrasMenu", "&Kanäle"))),
      measure(group(*menu, "measureMenu", QCoreApplication::translate("ExtrasMenu", "&Messen"))),
      historyAndRecording(
          group(*menu, "historyRecordingMenu", QCoreApplication::translate("ExtrasMenu", "&Verlauf und Aufnahme"))),
      file(group(*menu, "fileMenu", QCoreApplication::translate("ExtrasMenu", "&Datei"))),
      connection(group(*menu, "connectionMenu", QCoreApplication::translate("ExtrasMenu", "&Schnittstelle")))
{
    menu->setObjectName(QStringLiteral("extrasMenu"));
}
