#include "app/controlhelp.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace {
struct Help {
    const char* name;
    const char* what;
    QKeyCombination key = {}; // a button's window-wide key
};

// By object name: the window's controls, then the menus' items.
constexpr Help Texts[] = {
    {"startButton", "Öffnet den Port und zeichnet Sweeps auf", Qt::Key_F5},
    {"stopButton", "Schließt den Port; der letzte Sweep bleibt stehen", Qt::Key_F6},
    {"clearButton", "Leert das Diagramm", Qt::Key_F7},
    {"portBox",
        "Port: eine COM-Nummer (3 heißt COM3), ein Gerätepfad wie /dev/ttyACM0 oder eine Netzadresse "
        "wie tcp://rechner:4001 oder rfc2217://rechner:4001"},
    {"baudBox", "Bitrate der Verbindung in Bit/s: aus der Liste oder eingetippt"},
    {"levelSlider", "Triggerpegel in Bit (0 bis 255): Pfeiltasten, Umschalt+Pfeil um 1, Pos1 und Ende"},
    {"triggerLevel", "Nimmt den Triggerpegel als Zahl: in Bit oder in Volt"},
    {"lamp", "Leuchtet, solange der Port offen ist"},
    {"quitAction", "Schließt den Port und beendet das Programm"},
    {"infoAction", "Ohne Funktion; das erwartete Datenformat steht rechts im Fenster"},
    {"extrasMenu", "Trigger, Zeitbasis, Anzeige, Messungen, Verlauf und Aufnahme, Speichern und Schnittstelle"},
    {"autoSet", "Stellt Pegel, steigende Flanke, Sweeplänge und Vortrigger aus der letzten Sekunde des Signals ein"},
    {"stopKeepsPort", "Stop hält nur das Bild an und lässt den Port offen: Start setzt keine Platine zurück"},
    {"dark", "Dunkles Fenster mit heller Spur, für dunkle Räume"},
    {"triggerMenu", "Triggerart, Auto, Einzelschuss, Hysterese und Holdoff"},
    {"timeBaseMenu", "Sweeplänge, Vortrigger, Rollen, Zeitachse und Abtastrate"},
    {"displayMenu", "Pegellinie, Referenzspannung, Zoom, Cursor, Nachleuchten und Fenstergröße"},
    {"measureMenu", "Messungen und Spektrum in eigenen Fenstern"},
    {"historyRecordingMenu", "Frühere Sweeps ansehen, Aufnahmen schreiben und abspielen"},
    {"fileMenu", "Den Sweep als CSV und das Bild als PNG speichern"},
    {"connectionMenu", "Ein Byte überspringen, automatisch verbinden, Einstellungen merken"},
    {"levelTrigger", "Ein Sweep beginnt, wenn das Signal den Pegel erreicht"},
    {"risingTrigger", "Ein Sweep beginnt an einer steigenden Flanke durch den Pegel"},
    {"fallingTrigger", "Ein Sweep beginnt an einer fallenden Flanke durch den Pegel"},
    {"autoRun", "Ohne Trigger beginnt nach einer Sweeplänge ein Sweep von selbst"},
    {"singleShot", "Hält den nächsten Sweep fest, bis Start gedrückt wird"},
    {"saveSweep", "Speichert den gezeigten Sweep als CSV-Datei"},
    {"savePicture", "Speichert das Diagramm als PNG-Bild"},
    {"resetZoom", "Zeigt wieder den ganzen Sweep"},
    {"skipByte", "Verschiebt die Byte-Paare um eins, wenn Sample und zweites Byte vertauscht sind"},
    {"hysteresis",
        "Rauschunterdrückung: der Trigger löst erst wieder aus, wenn das Signal so viele Bit jenseits "
        "des Pegels war"},
    {"holdoff", "Nach jedem Sweep so viele Samples lang kein Trigger"},
    {"length", "Samples pro Sweep"},
    {"preTrigger", "Anteil des Sweeps vor dem Trigger"},
    {"roll", "Ohne Trigger: die neuesten Samples laufen von rechts ein"},
    {"timeAxis", "Beschriftet die untere Achse in Zeit, 0 am Trigger"},
    {"sampleRate", "Samples pro Sekunde der Platine, für die Zeitachse; sonst aus dem Datenstrom gemessen"},
    {"cursors",
        "Zwei Cursor A und B lesen die Kurve ab; die rechte Maustaste setzt den nächsten, mit der linken "
        "lassen sie sich ziehen"},
    {"zoomFrame",
        "Zoomen wie ein Plotter: ein Rahmen mit der linken Maustaste, verschieben mit der mittleren, das "
        "Mausrad zoomt am Zeiger"},
    {"measurements", "Fenster mit der Messliste des Sweeps und ihrer Statistik seit Start"},
    {"spectrum", "Fenster mit dem Spektrum des gezeigten Sweeps"},
    {"levelLine", "Zeigt beim Verstellen des Triggerpegels eine Sekunde lang eine gestrichelte Linie"},
    {"referenceVolts", "Spannung bei vollem Ausschlag, für die Volt-Achse und jede Angabe in Volt"},
    {"remember",
        "Speichert Port, Bitrate, Triggerpegel, die Extras und die Fensterlage beim Beenden und stellt "
        "sie beim nächsten Start wieder her"},
    {"reconnect", "Öffnet dasselbe Gerät wieder, sobald es nach einem Reset oder Abziehen zurück ist"},
    {"reconnectByName",
        "Wartet auch auf Geräte ohne Kennung (Pseudo-Terminal, eingebauter Port): geöffnet wird, was dann "
        "diesen Namen trägt"},
    {"resizable", "Das Fenster lässt sich vergrößern; das Diagramm nimmt den Platz ein"},
    {"historyMenu", "Frühere Sweeps ansehen, solange gestoppt oder ein Einzelschuss hält"},
    {"keepHistory", "Behält die letzten Sweeps, um sie nach Stop anzusehen"},
    {"olderSweep", "Zeigt den Sweep davor"},
    {"newerSweep", "Zeigt den Sweep danach"},
    {"oldestSweep", "Zeigt den ältesten behaltenen Sweep"},
    {"newestSweep", "Zeigt den neuesten Sweep"},
    {"persistenceMenu", "Frühere Sweeps leuchten unter dem Sweep nach"},
    {"persistenceOff", "Kein Nachleuchten"},
    {"persistence8", "Jede Spur verblasst über 8 Sweeps"},
    {"persistence64", "Jede Spur verblasst über 64 Sweeps"},
    {"persistence0", "Jeder Punkt so dunkel, wie oft die Spur ihn traf"},
    {"record", "Schreibt jedes empfangene Sample in eine WAV-Datei"},
    {"replay", "Spielt eine WAV-Aufnahme statt eines Ports ab; Stop hält an, Start fährt fort, Clr spult zurück"},
};

void explainMenu(QMenu& menu, const QString& what)
{
    menu.menuAction()->setToolTip(what);
    for (QAction* item : menu.actions())
        if (item->objectName().isEmpty() && !item->isSeparator() && !item->menu())
            item->setToolTip(
                helpText(what + QStringLiteral(": ") + item->text().remove(QLatin1Char('&')), item->shortcut()));
}
}

QString helpText(const QString& what, const QKeySequence& keys)
{
    if (keys.isEmpty())
        return what;
    return QStringLiteral("%1 (%2)").arg(what, keys.toString(QKeySequence::NativeText));
}

namespace {
// keys press button from anywhere in its window, as a click does: the focus
// moves to it first, so a box being edited applies its text before.
void bindKey(QPushButton& button, const QKeySequence& keys)
{
    auto* action = new QAction(&button);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    button.window()->addAction(action);
    QObject::connect(action, &QAction::triggered, &button, [&button] {
        if (!button.isEnabled())
            return;
        button.setFocus(Qt::ShortcutFocusReason);
        button.click();
    });
}
}

void addControlHelp(QWidget& window)
{
    for (const Help& help : Texts) {
        const QString what = QString::fromUtf8(help.what);
        const QString name = QLatin1String(help.name);
        if (auto* menu = window.findChild<QMenu*>(name)) {
            explainMenu(*menu, what);
        } else if (auto* action = window.findChild<QAction*>(name)) {
            action->setToolTip(helpText(what, action->shortcut()));
        } else if (auto* widget = window.findChild<QWidget*>(name)) {
            const QKeySequence keys(help.key);
            if (auto* button = qobject_cast<QPushButton*>(widget); button && !keys.isEmpty())
                bindKey(*button, keys);
            widget->setToolTip(helpText(what, keys));
        }
    }
    for (QMenu* menu : window.findChildren<QMenu*>())
        menu->setToolTipsVisible(true);
}
