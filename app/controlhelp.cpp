/*
 * Puts explanatory tooltips on the window's controls, menus and menu items, and gives three
 * buttons their function keys. addControlHelp makes two passes over the widget tree, first by the
 * flag options of the command line, then by the table of texts here, and finds its targets by
 * object name. Menus go through explainMenu, which also covers their unnamed items, buttons with a
 * key go through bindKey, and helpText puts the wording together. The texts are translated while
 * the passes run, so the translator has to be installed and the items and their shortcuts set up
 * before.
 */
#include "app/controlhelp.h"

#include "app/commandline.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace {
// One row of the table. It holds plain pointers to string literals, so the whole table can be
// constexpr; nothing is translated until addControlHelp reads it.
struct Help {
    // Has to equal the object name set where the control is built. When no menu, action or widget
    // bears it, the row is skipped without a message, so an object renamed there has to be renamed
    // here too.
    const char* name;
    // The source text in German. QT_TRANSLATE_NOOP hands the literal back unchanged and marks it
    // for lupdate; its context "ControlHelp" has to be the one passed to translate() below, or the
    // lookup fails and the German text is shown.
    const char* what;
    // Read only when the name finds a plain widget, and bound only when that is a push button. A
    // menu item's key comes from the action's own shortcut, so entering one here has no effect for
    // it.
    QKeyCombination key = {}; // a button's window-wide key
};

// By object name: the window's controls, then the menus' items.
constexpr Help Texts[] = {
    {"startButton", QT_TRANSLATE_NOOP("ControlHelp", "Öffnet den Port und zeichnet Sweeps auf"), Qt::Key_F5},
    {"stopButton", QT_TRANSLATE_NOOP("ControlHelp", "Schließt den Port; der letzte Sweep bleibt stehen"), Qt::Key_F6},
    {"clearButton", QT_TRANSLATE_NOOP("ControlHelp", "Leert das Diagramm"), Qt::Key_F7},
    {"portBox",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Port: eine COM-Nummer (3 heißt COM3), ein Gerätepfad wie /dev/ttyACM0 oder eine Netzadresse "
            "wie tcp://rechner:4001 oder rfc2217://rechner:4001")},
    {"baudBox", QT_TRANSLATE_NOOP("ControlHelp", "Bitrate der Verbindung in Bit/s: aus der Liste oder eingetippt")},
    {"levelSlider",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Triggerpegel in Bit (0 bis 255): Pfeiltasten, Umschalt+Pfeil um 1, Pos1 und Ende")},
    {"triggerLevel", QT_TRANSLATE_NOOP("ControlHelp", "Nimmt den Triggerpegel als Zahl: in Bit oder in Volt")},
    {"lamp", QT_TRANSLATE_NOOP("ControlHelp", "Leuchtet, solange der Port offen ist")},
    {"quitAction", QT_TRANSLATE_NOOP("ControlHelp", "Schließt den Port und beendet das Programm")},
    {"infoAction",
        QT_TRANSLATE_NOOP("ControlHelp", "Ohne Funktion; das erwartete Datenformat steht rechts im Fenster")},
    {"extrasMenu",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Trigger, Zeitbasis, Anzeige, Kanäle, Messungen, Verlauf und Aufnahme, Speichern und Schnittstelle")},
    {"autoSet",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Stellt Pegel, steigende Flanke, Sweeplänge und Vortrigger aus der letzten Sekunde des Signals ein")},
    {"channelsMenu",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Das zweite Byte jedes Paars als Kanal B: über Kanal A gezeichnet oder als XY")},
    {"twoChannels",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Liest das zweite Byte jedes Paars als Kanal B und zeichnet ihn in eigener Farbe über Kanal A")},
    {"xyAcross", QT_TRANSLATE_NOOP("ControlHelp", "Der Kanal, den XY waagrecht zeichnet: A, wie ohne Wahl, bis H")},
    {"xyUp",
        QT_TRANSLATE_NOOP("ControlHelp", "Der Kanal, den XY senkrecht zeichnet: B, wie ohne Wahl, A oder C bis H")},
    {"mathFirst",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Der Kanal, für den Rechnen A nimmt und den ein Filter nimmt: A, wie ohne Wahl, bis H")},
    {"mathSecond",
        QT_TRANSLATE_NOOP("ControlHelp", "Der Kanal, für den Rechnen B nimmt: B, wie ohne Wahl, A oder C bis H")},
    {"referenceChannel",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Der Kanal, dessen Spur „Referenz speichern“ behält: A, wie ohne Wahl, bis H")},
    {"frameChannels",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Wie viele Kanäle ein Rahmen aus Bytes oder Wörtern trägt, 1 bis 8; ab dem dritten als C bis H neben A "
            "und B gezeichnet")},
    {"mathMenu",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Eine dritte Spur aus beiden Kanälen, halb skaliert gezeichnet und in der Statuszeile gemessen")},
    {"average",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Zeigt jeden Sweep als Mittel der letzten N getriggerten: das Rauschen fällt mit √N, feiner als ein Bit")},
    {"averageCount", QT_TRANSLATE_NOOP("ControlHelp", "Wie viele Sweeps das Mittel nimmt, 2 bis 256")},
    {"mathAverage",
        QT_TRANSLATE_NOOP("ControlHelp", "Kanal A gemittelt über die letzten Samples, in der Skala von Kanal A")},
    {"mathLowPass",
        QT_TRANSLATE_NOOP("ControlHelp", "Kanal A durch einen Tiefpass erster Ordnung an der Grenzfrequenz")},
    {"mathHighPass",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Kanal A durch einen Hochpass erster Ordnung an der Grenzfrequenz, um die Mitte")},
    {"mathWindow", QT_TRANSLATE_NOOP("ControlHelp", "Wie viele Samples der gleitende Mittelwert nimmt")},
    {"mathCorner",
        QT_TRANSLATE_NOOP("ControlHelp", "Die Grenzfrequenz von Tief- und Hochpass in Hz; braucht die Abtastrate")},
    {"triggerSource", QT_TRANSLATE_NOOP("ControlHelp", "Der Kanal, den der Trigger prüft (bei zwei Kanälen)")},
    {"languageMenu", QT_TRANSLATE_NOOP("ControlHelp", "Die Sprache des Fensters, ab dem nächsten Start")},
    {"german", QT_TRANSLATE_NOOP("ControlHelp", "Deutsch, wie das Fenster geschrieben ist")},
    {"english", QT_TRANSLATE_NOOP("ControlHelp", "Englisch, aus der eingebauten Übersetzung")},
    {"triggerMenu", QT_TRANSLATE_NOOP("ControlHelp", "Triggerart, Auto, Einzelschuss, Hysterese und Holdoff")},
    {"timeBaseMenu", QT_TRANSLATE_NOOP("ControlHelp", "Sweeplänge, Vortrigger, Rollen, Zeitachse und Abtastrate")},
    {"displayMenu",
        QT_TRANSLATE_NOOP("ControlHelp", "Pegellinie, Referenzspannung, Zoom, Cursor, Nachleuchten und Fenstergröße")},
    {"measureMenu", QT_TRANSLATE_NOOP("ControlHelp", "Messungen und Spektrum in eigenen Fenstern")},
    {"historyRecordingMenu",
        QT_TRANSLATE_NOOP("ControlHelp", "Frühere Sweeps ansehen, Aufnahmen schreiben und abspielen")},
    {"fileMenu", QT_TRANSLATE_NOOP("ControlHelp", "Den Sweep als CSV und das Bild als PNG speichern")},
    {"connectionMenu",
        QT_TRANSLATE_NOOP("ControlHelp", "Ein Byte überspringen, automatisch verbinden, Einstellungen merken")},
    {"levelTrigger", QT_TRANSLATE_NOOP("ControlHelp", "Ein Sweep beginnt, wenn das Signal den Pegel erreicht")},
    {"risingTrigger", QT_TRANSLATE_NOOP("ControlHelp", "Ein Sweep beginnt an einer steigenden Flanke durch den Pegel")},
    {"fallingTrigger", QT_TRANSLATE_NOOP("ControlHelp", "Ein Sweep beginnt an einer fallenden Flanke durch den Pegel")},
    {"saveSweep", QT_TRANSLATE_NOOP("ControlHelp", "Speichert den gezeigten Sweep als CSV-Datei")},
    {"savePicture", QT_TRANSLATE_NOOP("ControlHelp", "Speichert das Diagramm als PNG-Bild")},
    {"resetZoom", QT_TRANSLATE_NOOP("ControlHelp", "Zeigt wieder den ganzen Sweep")},
    {"skipByte",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Verschiebt die Byte-Paare um eins, wenn Sample und zweites Byte vertauscht sind")},
    {"hysteresis",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Rauschunterdrückung: der Trigger löst erst wieder aus, wenn das Signal so viele Bit jenseits "
            "des Pegels war")},
    {"holdoff", QT_TRANSLATE_NOOP("ControlHelp", "Nach jedem Sweep so viele Samples lang kein Trigger")},
    {"length", QT_TRANSLATE_NOOP("ControlHelp", "Samples pro Sweep")},
    {"preTrigger", QT_TRANSLATE_NOOP("ControlHelp", "Anteil des Sweeps vor dem Trigger")},
    {"sampleRate",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Samples pro Sekunde der Platine, für die Zeitachse; sonst aus dem Datenstrom gemessen")},
    {"cursors",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Zwei Cursor A und B lesen die Kurve ab; die rechte Maustaste setzt A, mit Umschalt B, mit der "
            "linken lassen sie sich ziehen")},
    {"referenceVolts",
        QT_TRANSLATE_NOOP("ControlHelp", "Spannung bei vollem Ausschlag, für die Volt-Achse und jede Angabe in Volt")},
    {"levelCursors",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Zwei Pegel A und B quer über das Bild, gelesen in Volt mit ihrem Abstand ΔV; Strg+Rechtsklick setzt A, "
            "mit Umschalt B, ziehen verschiebt sie")},
    {"referencesMenu",
        QT_TRANSLATE_NOOP("ControlHelp", "Sweeps zum Vergleich, hell unter der laufenden Spur, bis zu vier")},
    {"keepReference",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Behält den gezeigten Sweep als Referenz (Ref 1 bis 4, die fünfte ersetzt Ref 1); sie bleibt über Clr, "
            "Stop und Start")},
    {"loadReference",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Lädt einen als CSV gespeicherten Sweep oder den ersten Kanal einer "
            "WAV-Aufnahme als Referenz")},
    {"clearReferences", QT_TRANSLATE_NOOP("ControlHelp", "Entfernt alle Referenzen")},
    {"cursorLeft",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Schiebt den zuletzt gesetzten Cursor um ein Sample nach links, mit Umschalt um zehn")},
    {"cursorRight",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Schiebt den zuletzt gesetzten Cursor um ein Sample nach rechts, mit Umschalt um zehn")},
    {"cursorSwitch",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Tab, solange der Mauszeiger über dem Diagramm ist: ←/→ schieben dann den anderen Cursor")},
    {"remoteControl",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Ein Testaufbau steuert das Programm über SCPI (TCP-Port 5025, nur von diesem Rechner aus): Trigger, "
            "Einzelschuss, Messwerte und Kurvendaten, etwa mit PyVISA")},
    {"referenceVoltsB",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Spannung bei vollem Ausschlag von Kanal B, wenn der Wandler für B eine eigene Referenz hat; "
            "sonst wie Kanal A")},
    {"reconnect",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Öffnet dasselbe Gerät wieder, sobald es nach einem Reset oder Abziehen zurück ist")},
    {"reconnectByName",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Wartet auch auf Geräte ohne Kennung (Pseudo-Terminal, eingebauter Port): geöffnet wird, was dann "
            "diesen Namen trägt")},
    {"wireFormatMenu",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Wie die Platine ihre Samples sendet; Syncwort und Prüfsumme je Rahmen mit --frame und --checksum")},
    {"pairsFormat",
        QT_TRANSLATE_NOOP("ControlHelp", "Zwei Byte je Sample: das Sample und ein Füllbyte oder Kanal B (Vorgabe)")},
    {"bytesFormat",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Ein Byte je Sample, bei zwei Kanälen abwechselnd A und B, wie Serial.write() sie sendet")},
    {"u16leFormat",
        QT_TRANSLATE_NOOP("ControlHelp", "Ein 16-Bit-Wort je Sample, niederwertiges Byte zuerst (STM32, ESP32, AVR)")},
    {"u16beFormat", QT_TRANSLATE_NOOP("ControlHelp", "Ein 16-Bit-Wort je Sample, höherwertiges Byte zuerst")},
    {"s16leFormat",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Ein 16-Bit-Wort mit Vorzeichen je Sample, niederwertiges Byte zuerst: um 0 gezeichnet")},
    {"textFormat",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Zeilen von Zahlen, wie Serial.println() sie druckt (auch a:512,b:300): in ihrer eigenen Einheit, der "
            "Bereich folgt den Werten")},
    {"autoFormat",
        QT_TRANSLATE_NOOP(
            "ControlHelp", "Erkennt an den ersten Bytes, ob Textzeilen oder Paare kommen, und folgt einem Wechsel")},
    {"bits10", QT_TRANSLATE_NOOP("ControlHelp", "Vom Wort zählen 10 Bit: 0 bis 1023, wie der AVR-Wandler")},
    {"bits12", QT_TRANSLATE_NOOP("ControlHelp", "Vom Wort zählen 12 Bit: 0 bis 4095, wie STM32- und ESP32-Wandler")},
    {"bits16", QT_TRANSLATE_NOOP("ControlHelp", "Alle 16 Bit des Worts zählen (Vorgabe)")},
    {"historyMenu",
        QT_TRANSLATE_NOOP("ControlHelp", "Frühere Sweeps ansehen, solange gestoppt oder ein Einzelschuss hält")},
    {"keepHistory", QT_TRANSLATE_NOOP("ControlHelp", "Behält die letzten Sweeps, um sie nach Stop anzusehen")},
    {"olderSweep", QT_TRANSLATE_NOOP("ControlHelp", "Zeigt den Sweep davor")},
    {"newerSweep", QT_TRANSLATE_NOOP("ControlHelp", "Zeigt den Sweep danach")},
    {"oldestSweep", QT_TRANSLATE_NOOP("ControlHelp", "Zeigt den ältesten behaltenen Sweep")},
    {"newestSweep", QT_TRANSLATE_NOOP("ControlHelp", "Zeigt den neuesten Sweep")},
    {"persistenceMenu", QT_TRANSLATE_NOOP("ControlHelp", "Frühere Sweeps leuchten unter dem Sweep nach")},
    {"persistenceOff", QT_TRANSLATE_NOOP("ControlHelp", "Kein Nachleuchten")},
    {"persistence8", QT_TRANSLATE_NOOP("ControlHelp", "Jede Spur verblasst über 8 Sweeps")},
    {"persistence64", QT_TRANSLATE_NOOP("ControlHelp", "Jede Spur verblasst über 64 Sweeps")},
    {"persistence0", QT_TRANSLATE_NOOP("ControlHelp", "Jeder Punkt so dunkel, wie oft die Spur ihn traf")},
    {"maskMenu",
        QT_TRANSLATE_NOOP("ControlHelp", "Prüft jeden neuen Sweep gegen eine Maske um einen guten Sweep und zählt")},
    {"maskCreate",
        QT_TRANSLATE_NOOP("ControlHelp", "Macht die Maske um Kanal A des gezeigten Sweeps, mit den Toleranzen")},
    {"maskLoad",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Macht die Maske um einen als CSV gespeicherten Sweep oder eine WAV-Aufnahme, damit jeder Platz gleich "
            "prüft")},
    {"maskOn",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Prüft jeden neuen Sweep: bestanden, Fehler und gesamt in der Statuszeile, Samples außerhalb markiert")},
    {"maskTolerance",
        QT_TRANSLATE_NOOP("ControlHelp", "Wie viele Bit ein Sample über und unter der Vorlage liegen darf")},
    {"maskTimeTolerance",
        QT_TRANSLATE_NOOP("ControlHelp", "Wie viele Samples eine Flanke früher oder später kommen darf")},
    {"maskReset", QT_TRANSLATE_NOOP("ControlHelp", "Setzt die Zähler des Maskentests auf null")},
    {"record", QT_TRANSLATE_NOOP("ControlHelp", "Schreibt jedes empfangene Sample in eine WAV-Datei")},
    {"replay",
        QT_TRANSLATE_NOOP("ControlHelp",
            "Spielt eine WAV-Aufnahme statt eines Ports ab; Stop hält an, Start fährt fort, Clr spult zurück")},
};

// Items that have an object name are left out: their text comes from a row or a flag option of
// their own, and skipping them keeps the result independent of the order in which the rows are
// handled.
void explainMenu(QMenu& menu, const QString& what)
{
    // A parent menu or menu bar shows a menu by its menu action, so the text belongs on that
    // action and not on the QMenu, which is the popup.
    menu.menuAction()->setToolTip(what);
    // Separators have nothing to explain, and a submenu's entry is filled in when its own row is
    // reached. text() returns a copy, so taking out the mnemonic's ampersand leaves the item as it
    // is: under a menu text "Samples pro Sweep" an item "&2000" without a shortcut gets "Samples
    // pro Sweep: 2000".
    for (QAction* item : menu.actions())
        if (item->objectName().isEmpty() && !item->isSeparator() && !item->menu())
            item->setToolTip(
                helpText(what + QStringLiteral(": ") + item->text().remove(QLatin1Char('&')), item->shortcut()));
}
}

// The key is turned into text at the time of the call: a shortcut changed afterwards leaves the
// old key in the tooltip.
QString helpText(const QString& what, const QKeySequence& keys)
{
    if (keys.isEmpty())
        return what;
    // arg() with both strings fills the two places in a single pass, so a percent sign with a
    // digit inside what is not taken for a place. NativeText writes the key in the platform's own
    // notation: F5 on the start button gives "Öffnet den Port und zeichnet Sweeps auf (F5)".
    return QStringLiteral("%1 (%2)").arg(what, keys.toString(QKeySequence::NativeText));
}

namespace {
// keys press button from anywhere in its window, as a click does: the focus
// moves to it first, so a box being edited applies its text before.
void bindKey(QPushButton& button, const QKeySequence& keys)
{
    // A child of the button, so the action goes when the button goes. The button is also the
    // connection's context, which keeps the lambda from running with a reference to a destroyed
    // button.
    auto* action = new QAction(&button);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut acts only for an action that has been added to a widget. window() is asked here
    // and now, so the button must already sit in its final window; earlier it would return some
    // other top-level widget or the button itself.
    button.window()->addAction(action);
    QObject::connect(action, &QAction::triggered, &button, [&button] {
        // The action stays enabled when the button is not, so the key still arrives here; it then
        // moves no focus and clicks nothing.
        if (!button.isEnabled())
            return;
        // The box being left gets its FocusOut before setFocus returns, and MainWindow's event
        // filter applies the box's text for this focus reason. Typing 4 in the port box and
        // pressing F5 thus sets the port name first and runs start() after it.
        button.setFocus(Qt::ShortcutFocusReason);
        button.click();
    });
}
}

// Meant to run a single time for a window: a second call would add another action with the same
// key for each bound button, and Qt then treats the shortcut as ambiguous instead of triggering
// one of them.
void addControlHelp(QWidget& window)
{
    // Menu items that stand for a command-line flag bring their help with the flag, so they need
    // no row in the table. A flag whose item is null is passed over, as is one whose name finds no
    // action.
    for (const FlagOption& flag : flagOptions())
        if (auto* action = flag.item ? window.findChild<QAction*>(QLatin1String(flag.item)) : nullptr)
            action->setToolTip(helpText(QCoreApplication::translate("ControlHelp", flag.itemHelp), action->shortcut()));
    // Runs after the flags, so an action found by both passes ends up with the table's text.
    // findChild searches all levels below the window and returns the first match, so the names
    // have to be unique there.
    for (const Help& help : Texts) {
        // Looked up once per row; the tooltip then holds finished text, and a translator installed
        // later does not change it.
        const QString what = QCoreApplication::translate("ControlHelp", help.what);
        const QString name = QLatin1String(help.name);
        // Menus are tried first because a QMenu is also a QWidget: the last branch would find it
        // too, put the text on the popup and leave the menu's unnamed items without one.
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
    // QMenu does not show its actions' tooltips by default, so without this the texts set above
    // would stay unseen in the menus. It applies to every menu below the window, also to those
    // without a row.
    for (QMenu* menu : window.findChildren<QMenu*>())
        menu->setToolTipsVisible(true);
}
