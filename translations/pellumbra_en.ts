<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AutoSet</name>
    <message>
        <source>kein Datenstrom in der letzten Sekunde</source>
        <translation>no stream in the last second</translation>
    </message>
    <message>
        <source>das Signal bleibt bei %1 Bit, keine Flanke zum Triggern</source>
        <translation>the signal stays at %1 bit, no edge to trigger on</translation>
    </message>
    <message>
        <source>Rauschen ohne feste Periode, kein stabiles Bild</source>
        <translation>noise without a steady period, no stable picture</translation>
    </message>
    <message>
        <source>Automatisch: nichts eingestellt, %1</source>
        <translation>Automatic: nothing set, %1</translation>
    </message>
    <message>
        <source> (%1 Perioden)</source>
        <translation> (%1 periods)</translation>
    </message>
    <message>
        <source> (keine Periode gefunden)</source>
        <translation> (no period found)</translation>
    </message>
    <message>
        <source>Automatisch: Pegel %1, steigende Flanke, %2 Samples%3, Vortrigger %4 %</source>
        <translation>Automatic: level %1, rising edge, %2 samples%3, pre-trigger %4 %</translation>
    </message>
</context>
<context>
    <name>AutoSetItem</name>
    <message>
        <source>Automatisch einstellen</source>
        <translation>Set automatically</translation>
    </message>
</context>
<context>
    <name>Averaging</name>
    <message>
        <source>Mittelwert über N Sweeps</source>
        <translation>Average over N sweeps</translation>
    </message>
    <message>
        <source>Sweeps im Mittel…</source>
        <translation>Sweeps in the average…</translation>
    </message>
    <message>
        <source>Sweeps im Mittel:</source>
        <translation>Sweeps in the average:</translation>
    </message>
    <message>
        <source>Mittelwert %1 von %2 Sweeps</source>
        <translation>Average %1 of %2 sweeps</translation>
    </message>
</context>
<context>
    <name>CaptureTools</name>
    <message>
        <source>Trigger: Pegel</source>
        <translation>Trigger: level</translation>
    </message>
    <message>
        <source>Trigger: steigende Flanke</source>
        <translation>Trigger: rising edge</translation>
    </message>
    <message>
        <source>Trigger: fallende Flanke</source>
        <translation>Trigger: falling edge</translation>
    </message>
    <message>
        <source>Einzelschuss</source>
        <translation>Single shot</translation>
    </message>
    <message>
        <source>Sweep speichern…</source>
        <translation>Save sweep…</translation>
    </message>
    <message>
        <source>Bild speichern…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Zoom zurücksetzen</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Ein Byte überspringen</source>
        <translation>Skip one byte</translation>
    </message>
    <message>
        <source>Sweep speichern</source>
        <translation>Save sweep</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png);;SVG-Bilder (*.svg)</source>
        <translation>PNG pictures (*.png);;SVG pictures (*.svg)</translation>
    </message>
</context>
<context>
    <name>Channels</name>
    <message>
        <source>Zwei Kanäle</source>
        <translation>Two channels</translation>
    </message>
    <message>
        <source>Kanal A zeigen</source>
        <translation>Show channel A</translation>
    </message>
    <message>
        <source>Kanal B zeigen</source>
        <translation>Show channel B</translation>
    </message>
    <message>
        <source>Trigger&amp;quelle</source>
        <translation>Trigger &amp;source</translation>
    </message>
    <message>
        <source>Referenzspannung B</source>
        <translation>Reference voltage B</translation>
    </message>
    <message>
        <source>Wie Kanal A</source>
        <translation>As channel A</translation>
    </message>
    <message>
        <source>&amp;Kanäle im Rahmen</source>
        <translation>&amp;Channels in a frame</translation>
    </message>
    <message>
        <source>1 Kanal</source>
        <translation>1 channel</translation>
    </message>
    <message>
        <source>%1 Kanäle</source>
        <translation>%1 channels</translation>
    </message>
</context>
<context>
    <name>CheckedSave</name>
    <message>
        <source>Der Datenträger ist voll.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>„%1“ wurde nicht gespeichert: %2</source>
        <translation>“%1” was not saved: %2</translation>
    </message>
</context>
<context>
    <name>ChoiceItems</name>
    <message>
        <source>Kanal &amp;%1</source>
        <translation>Channel &amp;%1</translation>
    </message>
</context>
<context>
    <name>ControlHelp</name>
    <message>
        <source>Öffnet den Port und zeichnet Sweeps auf</source>
        <translation>Opens the port and records sweeps</translation>
    </message>
    <message>
        <source>Schließt den Port; der letzte Sweep bleibt stehen</source>
        <translation>Closes the port; the last sweep stays</translation>
    </message>
    <message>
        <source>Leert das Diagramm</source>
        <translation>Clears the chart</translation>
    </message>
    <message>
        <source>Port: eine COM-Nummer (3 heißt COM3), ein Gerätepfad wie /dev/ttyACM0 oder eine Netzadresse wie tcp://rechner:4001 oder rfc2217://rechner:4001</source>
        <translation>Port: a COM number (3 means COM3), a device path such as /dev/ttyACM0 or a network address such as tcp://host:4001 or rfc2217://host:4001</translation>
    </message>
    <message>
        <source>Bitrate der Verbindung in Bit/s: aus der Liste oder eingetippt</source>
        <translation>Bit rate of the connection in bit/s: from the list or typed in</translation>
    </message>
    <message>
        <source>Triggerpegel in Bit (0 bis 255): Pfeiltasten, Umschalt+Pfeil um 1, Pos1 und Ende</source>
        <translation>Trigger level in bits (0 to 255): arrow keys, Shift+arrow by 1, Home and End</translation>
    </message>
    <message>
        <source>Nimmt den Triggerpegel als Zahl: in Bit oder in Volt</source>
        <translation>Takes the trigger level as a number: in bits or in volts</translation>
    </message>
    <message>
        <source>Leuchtet, solange der Port offen ist</source>
        <translation>Lit while the port is open</translation>
    </message>
    <message>
        <source>Schließt den Port und beendet das Programm</source>
        <translation>Closes the port and ends the program</translation>
    </message>
    <message>
        <source>Ohne Funktion; das erwartete Datenformat steht rechts im Fenster</source>
        <translation>No function; the expected data format is shown on the right of the window</translation>
    </message>
    <message>
        <source>Stellt Pegel, steigende Flanke, Sweeplänge und Vortrigger aus der letzten Sekunde des Signals ein</source>
        <translation>Sets level, rising edge, sweep length and pre-trigger from the signal&apos;s last second</translation>
    </message>
    <message>
        <source>Stop hält nur das Bild an und lässt den Port offen: Start setzt keine Platine zurück</source>
        <translation>Stop only freezes the picture and leaves the port open: Start resets no board</translation>
    </message>
    <message>
        <source>Dunkles Fenster mit heller Spur, für dunkle Räume</source>
        <translation>Dark window with a light trace, for dark rooms</translation>
    </message>
    <message>
        <source>Triggerart, Auto, Einzelschuss, Hysterese und Holdoff</source>
        <translation>Trigger mode, Auto, single shot, hysteresis and holdoff</translation>
    </message>
    <message>
        <source>Sweeplänge, Vortrigger, Rollen, Zeitachse und Abtastrate</source>
        <translation>Sweep length, pre-trigger, roll, time axis and sample rate</translation>
    </message>
    <message>
        <source>Pegellinie, Referenzspannung, Zoom, Cursor, Nachleuchten und Fenstergröße</source>
        <translation>Level line, reference voltage, zoom, cursors, persistence and window size</translation>
    </message>
    <message>
        <source>Messungen und Spektrum in eigenen Fenstern</source>
        <translation>Measurements and spectrum in windows of their own</translation>
    </message>
    <message>
        <source>Frühere Sweeps ansehen, Aufnahmen schreiben und abspielen</source>
        <translation>Look at earlier sweeps, write and play recordings</translation>
    </message>
    <message>
        <source>Den Sweep als CSV und das Bild als PNG speichern</source>
        <translation>Save the sweep as CSV and the picture as PNG</translation>
    </message>
    <message>
        <source>Ein Byte überspringen, automatisch verbinden, Einstellungen merken</source>
        <translation>Skip one byte, reconnect automatically, remember settings</translation>
    </message>
    <message>
        <source>Ein Sweep beginnt, wenn das Signal den Pegel erreicht</source>
        <translation>A sweep begins when the signal reaches the level</translation>
    </message>
    <message>
        <source>Ein Sweep beginnt an einer steigenden Flanke durch den Pegel</source>
        <translation>A sweep begins at a rising edge through the level</translation>
    </message>
    <message>
        <source>Ein Sweep beginnt an einer fallenden Flanke durch den Pegel</source>
        <translation>A sweep begins at a falling edge through the level</translation>
    </message>
    <message>
        <source>Ohne Trigger beginnt nach einer Sweeplänge ein Sweep von selbst</source>
        <translation>Without a trigger, a sweep begins by itself after one sweep length</translation>
    </message>
    <message>
        <source>Hält den nächsten Sweep fest, bis Start gedrückt wird</source>
        <translation>Holds the next sweep until Start is pressed</translation>
    </message>
    <message>
        <source>Speichert den gezeigten Sweep als CSV-Datei</source>
        <translation>Saves the sweep shown as a CSV file</translation>
    </message>
    <message>
        <source>Speichert das Diagramm als PNG-Bild</source>
        <translation>Saves the chart as a PNG image</translation>
    </message>
    <message>
        <source>Zeigt wieder den ganzen Sweep</source>
        <translation>Shows the whole sweep again</translation>
    </message>
    <message>
        <source>Verschiebt die Byte-Paare um eins, wenn Sample und zweites Byte vertauscht sind</source>
        <translation>Shifts the byte pairs by one when sample and second byte are swapped</translation>
    </message>
    <message>
        <source>Rauschunterdrückung: der Trigger löst erst wieder aus, wenn das Signal so viele Bit jenseits des Pegels war</source>
        <translation>Noise rejection: the trigger fires again only after the signal was this many bits beyond the level</translation>
    </message>
    <message>
        <source>Nach jedem Sweep so viele Samples lang kein Trigger</source>
        <translation>No trigger for this many samples after each sweep</translation>
    </message>
    <message>
        <source>Samples pro Sweep</source>
        <translation>Samples per sweep</translation>
    </message>
    <message>
        <source>Anteil des Sweeps vor dem Trigger</source>
        <translation>Share of the sweep before the trigger</translation>
    </message>
    <message>
        <source>Ohne Trigger: die neuesten Samples laufen von rechts ein</source>
        <translation>Without a trigger: the newest samples run in from the right</translation>
    </message>
    <message>
        <source>Beschriftet die untere Achse in Zeit, 0 am Trigger</source>
        <translation>Labels the lower axis in time, 0 at the trigger</translation>
    </message>
    <message>
        <source>Samples pro Sekunde der Platine, für die Zeitachse; sonst aus dem Datenstrom gemessen</source>
        <translation>The board&apos;s samples per second, for the time axis; else measured from the stream</translation>
    </message>
    <message>
        <source>Zoomen wie ein Plotter: ein Rahmen mit der linken Maustaste, verschieben mit der mittleren, das Mausrad zoomt am Zeiger</source>
        <translation>Zoom like a plotter: a frame with the left mouse button, pan with the middle one, the wheel zooms at the pointer</translation>
    </message>
    <message>
        <source>Fenster mit der Messliste des Sweeps und ihrer Statistik seit Start</source>
        <translation>Window with the sweep&apos;s list of measurements and their statistics since Start</translation>
    </message>
    <message>
        <source>Fenster mit dem Spektrum des gezeigten Sweeps</source>
        <translation>Window with the spectrum of the sweep shown</translation>
    </message>
    <message>
        <source>Zeigt beim Verstellen des Triggerpegels eine Sekunde lang eine gestrichelte Linie</source>
        <translation>Shows a dashed line for a second while the trigger level is moved</translation>
    </message>
    <message>
        <source>Spannung bei vollem Ausschlag, für die Volt-Achse und jede Angabe in Volt</source>
        <translation>Voltage at full scale, for the volt axis and every figure in volts</translation>
    </message>
    <message>
        <source>Speichert Port, Bitrate, Triggerpegel, die Extras und die Fensterlage beim Beenden und stellt sie beim nächsten Start wieder her</source>
        <translation>Keeps port, bit rate, trigger level, the extras and the window&apos;s place at the end and restores them at the next start</translation>
    </message>
    <message>
        <source>Öffnet dasselbe Gerät wieder, sobald es nach einem Reset oder Abziehen zurück ist</source>
        <translation>Opens the same device again as soon as it is back after a reset or unplugging</translation>
    </message>
    <message>
        <source>Wartet auch auf Geräte ohne Kennung (Pseudo-Terminal, eingebauter Port): geöffnet wird, was dann diesen Namen trägt</source>
        <translation>Also waits for devices without an identity (pseudo-terminal, built-in port): whatever then has this name is opened</translation>
    </message>
    <message>
        <source>Das Fenster lässt sich vergrößern; das Diagramm nimmt den Platz ein</source>
        <translation>The window can be enlarged; the chart takes the room</translation>
    </message>
    <message>
        <source>Frühere Sweeps ansehen, solange gestoppt oder ein Einzelschuss hält</source>
        <translation>Look at earlier sweeps while stopped or while a single shot holds</translation>
    </message>
    <message>
        <source>Behält die letzten Sweeps, um sie nach Stop anzusehen</source>
        <translation>Keeps the last sweeps to look at after Stop</translation>
    </message>
    <message>
        <source>Zeigt den Sweep davor</source>
        <translation>Shows the sweep before</translation>
    </message>
    <message>
        <source>Zeigt den Sweep danach</source>
        <translation>Shows the sweep after</translation>
    </message>
    <message>
        <source>Zeigt den ältesten behaltenen Sweep</source>
        <translation>Shows the oldest sweep kept</translation>
    </message>
    <message>
        <source>Zeigt den neuesten Sweep</source>
        <translation>Shows the newest sweep</translation>
    </message>
    <message>
        <source>Frühere Sweeps leuchten unter dem Sweep nach</source>
        <translation>Earlier sweeps glow on beneath the sweep</translation>
    </message>
    <message>
        <source>Kein Nachleuchten</source>
        <translation>No persistence</translation>
    </message>
    <message>
        <source>Jede Spur verblasst über 8 Sweeps</source>
        <translation>Each trace fades over 8 sweeps</translation>
    </message>
    <message>
        <source>Jede Spur verblasst über 64 Sweeps</source>
        <translation>Each trace fades over 64 sweeps</translation>
    </message>
    <message>
        <source>Jeder Punkt so dunkel, wie oft die Spur ihn traf</source>
        <translation>Each point as dark as the number of times the trace hit it</translation>
    </message>
    <message>
        <source>Schreibt jedes empfangene Sample in eine WAV-Datei</source>
        <translation>Writes every sample received to a WAV file</translation>
    </message>
    <message>
        <source>Spielt eine WAV-Aufnahme statt eines Ports ab; Stop hält an, Start fährt fort, Clr spult zurück</source>
        <translation>Plays a WAV recording instead of a port; Stop pauses, Start goes on, Clr rewinds</translation>
    </message>
    <message>
        <source>Die Sprache des Fensters, ab dem nächsten Start</source>
        <translation>The window&apos;s language, from the next start</translation>
    </message>
    <message>
        <source>Deutsch, wie das Fenster geschrieben ist</source>
        <translation>German, as the window is written</translation>
    </message>
    <message>
        <source>Englisch, aus der eingebauten Übersetzung</source>
        <translation>English, from the built-in translation</translation>
    </message>
    <message>
        <source>Zwei Cursor A und B lesen die Kurve ab; die rechte Maustaste setzt A, mit Umschalt B, mit der linken lassen sie sich ziehen</source>
        <translation>Two cursors A and B read the trace; the right mouse button places A, with Shift B, the left one drags them</translation>
    </message>
    <message>
        <source>Trigger, Zeitbasis, Anzeige, Kanäle, Messungen, Verlauf und Aufnahme, Speichern und Schnittstelle</source>
        <translation>Trigger, time base, display, channels, measurements, history and recording, saving and port</translation>
    </message>
    <message>
        <source>Liest das zweite Byte jedes Paars als Kanal B und zeichnet ihn in eigener Farbe über Kanal A</source>
        <translation>Reads each pair&apos;s second byte as channel B and draws it in its own colour over channel A</translation>
    </message>
    <message>
        <source>Zeichnet die Spur von Kanal A (bei zwei Kanälen)</source>
        <translation>Draws channel A&apos;s trace (with two channels)</translation>
    </message>
    <message>
        <source>Zeichnet die Spur von Kanal B (bei zwei Kanälen)</source>
        <translation>Draws channel B&apos;s trace (with two channels)</translation>
    </message>
    <message>
        <source>Der Kanal, den der Trigger prüft (bei zwei Kanälen)</source>
        <translation>The channel the trigger tests (with two channels)</translation>
    </message>
    <message>
        <source>Das zweite Byte jedes Paars als Kanal B: über Kanal A gezeichnet oder als XY</source>
        <translation>Each pair&apos;s second byte as channel B: drawn over channel A or as XY</translation>
    </message>
    <message>
        <source>Kanal B über Kanal A in einem quadratischen Diagramm, beide Achsen in Bit und Volt (nimmt zwei Kanäle)</source>
        <translation>Channel B against channel A in a square plot, both axes in bits and volts (takes two channels)</translation>
    </message>
    <message>
        <source>Eine dritte Spur aus beiden Kanälen, halb skaliert gezeichnet und in der Statuszeile gemessen</source>
        <translation>A third trace of both channels, drawn at half scale and measured in the status line</translation>
    </message>
    <message>
        <source>Spannung bei vollem Ausschlag von Kanal B, wenn der Wandler für B eine eigene Referenz hat; sonst wie Kanal A</source>
        <translation>Channel B&apos;s volts at full scale, where its converter has a reference of its own; else as channel A</translation>
    </message>
    <message>
        <source>Ein gesetzter Cursor springt auf die nächste Flanke von Kanal A, zwischen den Samples interpoliert, wo sie die Mitte zwischen Grund- und Dachpegel kreuzt; ←/→ gehen von Flanke zu Flanke</source>
        <translation>A placed cursor goes to channel A&apos;s nearest edge, interpolated between samples, where it crosses the middle between base and top; ←/→ go from edge to edge</translation>
    </message>
    <message>
        <source>Schiebt den zuletzt gesetzten Cursor um ein Sample nach links, mit Umschalt um zehn</source>
        <translation>Moves the cursor placed last one sample to the left, with Shift ten</translation>
    </message>
    <message>
        <source>Schiebt den zuletzt gesetzten Cursor um ein Sample nach rechts, mit Umschalt um zehn</source>
        <translation>Moves the cursor placed last one sample to the right, with Shift ten</translation>
    </message>
    <message>
        <source>Zwei Pegel A und B quer über das Bild, gelesen in Volt mit ihrem Abstand ΔV; Strg+Rechtsklick setzt A, mit Umschalt B, ziehen verschiebt sie</source>
        <translation>Two levels A and B across the picture, read in volts with their difference ΔV; Ctrl+right click places A, with Shift B, a drag moves them</translation>
    </message>
    <message>
        <source>„Bild speichern“ schreibt unter das Bild die Zeilen der Statuszeile, Sweeplänge, Vortrigger und die Uhrzeit; als .svg mit Text für Berichte</source>
        <translation>“Save picture” writes the status line’s rows, the sweep length, the pre-trigger and the time under the picture; as .svg with text for reports</translation>
    </message>
    <message>
        <source>Sweeps zum Vergleich, hell unter der laufenden Spur, bis zu vier</source>
        <translation>Sweeps to compare with, light beneath the live trace, up to four</translation>
    </message>
    <message>
        <source>Behält den gezeigten Sweep als Referenz (Ref 1 bis 4, die fünfte ersetzt Ref 1); sie bleibt über Clr, Stop und Start</source>
        <translation>Keeps the sweep shown as a reference (Ref 1 to 4, a fifth replaces Ref 1); it stays through Clr, Stop and Start</translation>
    </message>
    <message>
        <source>Lädt einen als CSV gespeicherten Sweep oder den ersten Kanal einer WAV-Aufnahme als Referenz</source>
        <translation>Loads a sweep saved as CSV or a WAV recording&apos;s first channel as a reference</translation>
    </message>
    <message>
        <source>Entfernt alle Referenzen</source>
        <translation>Removes all references</translation>
    </message>
    <message>
        <source>Tab, solange der Mauszeiger über dem Diagramm ist: ←/→ schieben dann den anderen Cursor</source>
        <translation>Tab, while the pointer is over the chart: ←/→ then move the other cursor</translation>
    </message>
    <message>
        <source>Ein Testaufbau steuert das Programm über SCPI (TCP-Port 5025, nur von diesem Rechner aus): Trigger, Einzelschuss, Messwerte und Kurvendaten, etwa mit PyVISA</source>
        <translation>A test bench drives the program over SCPI (TCP port 5025, from this computer only): trigger, single shot, measurements and waveform data, with PyVISA for example</translation>
    </message>
    <message>
        <source>Hält die Aufnahme beim ersten Sweep außerhalb der Maske an; er bleibt stehen</source>
        <translation>Stops the acquisition at the first sweep outside the mask; it stays shown</translation>
    </message>
    <message>
        <source>Prüft jeden neuen Sweep gegen eine Maske um einen guten Sweep und zählt</source>
        <translation>Tests each new sweep against a mask around a good sweep, and counts</translation>
    </message>
    <message>
        <source>Macht die Maske um Kanal A des gezeigten Sweeps, mit den Toleranzen</source>
        <translation>Makes the mask around channel A of the sweep shown, with the tolerances</translation>
    </message>
    <message>
        <source>Macht die Maske um einen als CSV gespeicherten Sweep oder eine WAV-Aufnahme, damit jeder Platz gleich prüft</source>
        <translation>Makes the mask around a sweep saved as CSV or a WAV recording, so that every bench tests alike</translation>
    </message>
    <message>
        <source>Prüft jeden neuen Sweep: bestanden, Fehler und gesamt in der Statuszeile, Samples außerhalb markiert</source>
        <translation>Tests each new sweep: passed, failed and in all in the status line, samples outside marked</translation>
    </message>
    <message>
        <source>Wie viele Bit ein Sample über und unter der Vorlage liegen darf</source>
        <translation>How many bits a sample may lie above and below the good sweep</translation>
    </message>
    <message>
        <source>Wie viele Samples eine Flanke früher oder später kommen darf</source>
        <translation>How many samples earlier or later an edge may come</translation>
    </message>
    <message>
        <source>Setzt die Zähler des Maskentests auf null</source>
        <translation>Sets the mask test&apos;s counts to zero</translation>
    </message>
    <message>
        <source>Messungen misst nur den Teil jedes Sweeps zwischen den Cursorn A und B, solange beide gesetzt sind</source>
        <translation>Measurements measure only the part of each sweep between cursors A and B, while both are placed</translation>
    </message>
    <message>
        <source>Kanal A gemittelt über die letzten Samples, in der Skala von Kanal A</source>
        <translation>Channel A averaged over its last samples, on channel A&apos;s scale</translation>
    </message>
    <message>
        <source>Kanal A durch einen Tiefpass erster Ordnung an der Grenzfrequenz</source>
        <translation>Channel A through a first-order low-pass at the corner frequency</translation>
    </message>
    <message>
        <source>Kanal A durch einen Hochpass erster Ordnung an der Grenzfrequenz, um die Mitte</source>
        <translation>Channel A through a first-order high-pass at the corner frequency, about the middle</translation>
    </message>
    <message>
        <source>Wie viele Samples der gleitende Mittelwert nimmt</source>
        <translation>How many samples the moving average takes</translation>
    </message>
    <message>
        <source>Die Grenzfrequenz von Tief- und Hochpass in Hz; braucht die Abtastrate</source>
        <translation>The low- and high-pass&apos;s corner frequency in Hz; needs the sample rate</translation>
    </message>
    <message>
        <source>Fenster mit der Verteilung der Samplewerte eines Kanals oder einer Messung, Mittel und σ markiert</source>
        <translation>Window with the distribution of a channel&apos;s sample values or of a measurement, mean and σ marked</translation>
    </message>
    <message>
        <source>Fenster mit dem Verlauf einer Messung über Minuten bis Stunden, als CSV zu speichern</source>
        <translation>Window with a measurement&apos;s course over minutes to hours, to save as CSV</translation>
    </message>
    <message>
        <source>Zeigt jeden Sweep als Mittel der letzten N getriggerten: das Rauschen fällt mit √N, feiner als ein Bit</source>
        <translation>Shows each sweep as the mean of the last N triggered ones: the noise falls by √N, finer than a bit</translation>
    </message>
    <message>
        <source>Wie viele Sweeps das Mittel nimmt, 2 bis 256</source>
        <translation>How many sweeps the average takes, 2 to 256</translation>
    </message>
    <message>
        <source>Wie die Platine ihre Samples sendet; Syncwort und Prüfsumme je Rahmen mit --frame und --checksum</source>
        <translation>How the board sends its samples; a sync word and a checksum per frame with --frame and --checksum</translation>
    </message>
    <message>
        <source>Ein Byte je Sample, bei zwei Kanälen abwechselnd A und B, wie Serial.write() sie sendet</source>
        <translation>One byte a sample, with two channels A and B in turn, as Serial.write() sends them</translation>
    </message>
    <message>
        <source>Zwei Byte je Sample: das Sample und ein Füllbyte oder Kanal B (Vorgabe)</source>
        <translation>Two bytes a sample: the sample and a filler byte or channel B (the default)</translation>
    </message>
    <message>
        <source>Ein 16-Bit-Wort je Sample, niederwertiges Byte zuerst (STM32, ESP32, AVR)</source>
        <translation>A 16-bit word a sample, low byte first (STM32, ESP32, AVR)</translation>
    </message>
    <message>
        <source>Ein 16-Bit-Wort je Sample, höherwertiges Byte zuerst</source>
        <translation>A 16-bit word a sample, high byte first</translation>
    </message>
    <message>
        <source>Ein 16-Bit-Wort mit Vorzeichen je Sample, niederwertiges Byte zuerst: um 0 gezeichnet</source>
        <translation>A signed 16-bit word a sample, low byte first: drawn about 0</translation>
    </message>
    <message>
        <source>Vom Wort zählen 10 Bit: 0 bis 1023, wie der AVR-Wandler</source>
        <translation>10 bits of the word count: 0 to 1023, as the AVR&apos;s converter</translation>
    </message>
    <message>
        <source>Vom Wort zählen 12 Bit: 0 bis 4095, wie STM32- und ESP32-Wandler</source>
        <translation>12 bits of the word count: 0 to 4095, as STM32 and ESP32 converters</translation>
    </message>
    <message>
        <source>Alle 16 Bit des Worts zählen (Vorgabe)</source>
        <translation>All 16 bits of the word count (default)</translation>
    </message>
    <message>
        <source>Zeilen von Zahlen, wie Serial.println() sie druckt (auch a:512,b:300): in ihrer eigenen Einheit, der Bereich folgt den Werten</source>
        <translation>Lines of numbers as Serial.println() prints them (also a:512,b:300): in their own unit, the range following the values</translation>
    </message>
    <message>
        <source>Erkennt an den ersten Bytes, ob Textzeilen oder Paare kommen, und folgt einem Wechsel</source>
        <translation>Tells text lines from pairs by the first bytes, and follows a switch</translation>
    </message>
    <message>
        <source>Wie viele Kanäle ein Rahmen aus Bytes oder Wörtern trägt, 1 bis 8; ab dem dritten als C bis H neben A und B gezeichnet</source>
        <translation>How many channels a frame of bytes or words carries, 1 to 8; from the third on drawn as C to H beside A and B</translation>
    </message>
    <message>
        <source>Der Kanal, den XY waagrecht zeichnet: A, wie ohne Wahl, bis H</source>
        <translation>The channel XY draws across: A, as without a choice, to H</translation>
    </message>
    <message>
        <source>Der Kanal, den XY senkrecht zeichnet: B, wie ohne Wahl, A oder C bis H</source>
        <translation>The channel XY draws up: B, as without a choice, A or C to H</translation>
    </message>
    <message>
        <source>Der Kanal, für den Rechnen A nimmt und den ein Filter nimmt: A, wie ohne Wahl, bis H</source>
        <translation>The channel Math takes as A, and a filter takes: A, as without a choice, to H</translation>
    </message>
    <message>
        <source>Der Kanal, für den Rechnen B nimmt: B, wie ohne Wahl, A oder C bis H</source>
        <translation>The channel Math takes as B: B, as without a choice, A or C to H</translation>
    </message>
    <message>
        <source>Der Kanal, dessen Spur „Referenz speichern“ behält: A, wie ohne Wahl, bis H</source>
        <translation>The channel whose trace “Keep reference” keeps: A, as without a choice, to H</translation>
    </message>
</context>
<context>
    <name>Cursors</name>
    <message>
        <source>Cursor</source>
        <translation>Cursors</translation>
    </message>
    <message>
        <source>An Flanke</source>
        <translation>On edges</translation>
    </message>
    <message>
        <source>Cursor nach links</source>
        <translation>Cursor left</translation>
    </message>
    <message>
        <source>Cursor nach rechts</source>
        <translation>Cursor right</translation>
    </message>
    <message>
        <source>Spannungscursor</source>
        <translation>Level cursors</translation>
    </message>
    <message>
        <source>Cursor wechseln</source>
        <translation>Switch cursor</translation>
    </message>
</context>
<context>
    <name>DarkScheme</name>
    <message>
        <source>Dunkel</source>
        <translation>Dark</translation>
    </message>
</context>
<context>
    <name>DisplayAids</name>
    <message>
        <source>Pegellinie</source>
        <translation>Level line</translation>
    </message>
    <message>
        <source>Referenzspannung</source>
        <translation>Reference voltage</translation>
    </message>
</context>
<context>
    <name>ExtrasMenu</name>
    <message>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>&amp;Trigger</translation>
    </message>
    <message>
        <source>&amp;Zeitbasis</source>
        <translation>Time &amp;base</translation>
    </message>
    <message>
        <source>&amp;Anzeige</source>
        <translation>&amp;Display</translation>
    </message>
    <message>
        <source>&amp;Messen</source>
        <translation>&amp;Measure</translation>
    </message>
    <message>
        <source>&amp;Verlauf und Aufnahme</source>
        <translation>&amp;History and recording</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Schnittstelle</source>
        <translation>&amp;Connection</translation>
    </message>
    <message>
        <source>&amp;Kanäle</source>
        <translation>Cha&amp;nnels</translation>
    </message>
</context>
<context>
    <name>FftView</name>
    <message>
        <source>Frequenz in Hz</source>
        <translation>Frequency in Hz</translation>
    </message>
    <message>
        <source>Frequenz in Perioden pro Sample</source>
        <translation>Frequency in periods per sample</translation>
    </message>
</context>
<context>
    <name>FftWindow</name>
    <message>
        <source>Spektrum</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>Blackman</translation>
    </message>
    <message>
        <source>Fensterfunktion: Hann und Blackman verschmieren weniger zwischen den Linien</source>
        <translation>Window function: Hann and Blackman smear less between the lines</translation>
    </message>
    <message>
        <source>dB (Vollausschlag)</source>
        <translation>dB (full scale)</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>Amplitude in dB relativ zum Vollausschlag oder linear in Volt</source>
        <translation>Amplitude in dB relative to full scale, or linear in volts</translation>
    </message>
    <message>
        <source>Spitze: –</source>
        <translation>Peak: –</translation>
    </message>
    <message>
        <source>Spitze: %1 · %2</source>
        <translation>Peak: %1 · %2</translation>
    </message>
    <message>
        <source>Oberwellen bis zur zehnten in dB unter der Grundwelle (dBc), THD und SINAD</source>
        <translation>Harmonics up to the tenth in dB below the fundamental (dBc), THD and SINAD</translation>
    </message>
    <message>
        <source>Oberwellen: –</source>
        <translation>Harmonics: –</translation>
    </message>
    <message>
        <source>Oberwellen: %1</source>
        <translation>Harmonics: %1</translation>
    </message>
    <message>
        <source>Ganzes Spektrum</source>
        <translation>Whole spectrum</translation>
    </message>
    <message>
        <source>Zeigt wieder alle Frequenzen. Das Mausrad zoomt am Zeiger, Ziehen verschiebt, ein Doppelklick zeigt alles</source>
        <translation>Shows every frequency again. The mouse wheel zooms at the pointer, dragging pans, a double click shows everything</translation>
    </message>
    <message>
        <source>Kanal A</source>
        <translation>Channel A</translation>
    </message>
    <message>
        <source>Kanal B</source>
        <translation>Channel B</translation>
    </message>
    <message>
        <source>A und B</source>
        <translation>A and B</translation>
    </message>
    <message>
        <source>Das Spektrum welches Kanals; bei beiden gelten Spitze und Oberwellen für A</source>
        <translation>Which channel&apos;s spectrum; with both, the peak and harmonics are A&apos;s</translation>
    </message>
</context>
<context>
    <name>FigureTexts</name>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Periode</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Vpp</source>
        <translation>Vpp</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Mittel</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Effektivwert</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>Breite positiv</source>
        <translation>Positive width</translation>
    </message>
    <message>
        <source>Breite negativ</source>
        <translation>Negative width</translation>
    </message>
    <message>
        <source>Tastgrad</source>
        <translation>Duty cycle</translation>
    </message>
    <message>
        <source>Anstiegszeit</source>
        <translation>Rise time</translation>
    </message>
    <message>
        <source>Abfallzeit</source>
        <translation>Fall time</translation>
    </message>
    <message>
        <source>Verzögerung A→B</source>
        <translation>Delay A→B</translation>
    </message>
    <message>
        <source>Phase A→B</source>
        <translation>Phase A→B</translation>
    </message>
</context>
<context>
    <name>FreeSize</name>
    <message>
        <source>Fenstergröße frei</source>
        <translation>Free window size</translation>
    </message>
</context>
<context>
    <name>HistogramWindow</name>
    <message>
        <source>Histogramm</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Samples Kanal A</source>
        <translation>Samples channel A</translation>
    </message>
    <message>
        <source>Samples Kanal B</source>
        <translation>Samples channel B</translation>
    </message>
    <message>
        <source>Die Verteilung der Samplewerte eines Kanals oder einer Messung von Kanal A</source>
        <translation>The distribution of a channel&apos;s sample values or of a measurement of channel A</translation>
    </message>
    <message>
        <source>Gezeigter Sweep</source>
        <translation>Sweep shown</translation>
    </message>
    <message>
        <source>Gesammelt</source>
        <translation>Gathered</translation>
    </message>
    <message>
        <source>Samplewerte des gezeigten Sweeps oder aller Sweeps seit Start</source>
        <translation>Sample values of the sweep shown or of every sweep since Start</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>%1 Bit (%2 V)</source>
        <translation>%1 bits (%2 V)</translation>
    </message>
    <message>
        <source>Noch nichts gezählt</source>
        <translation>Nothing counted yet</translation>
    </message>
    <message>
        <source>Mittel %1 · σ %2</source>
        <translation>Mean %1 · σ %2</translation>
    </message>
    <message>
        <source>%1 · %2 Samples</source>
        <translation>%1 · %2 samples</translation>
    </message>
    <message>
        <source>%1 · %2 Sweeps · von %3 bis %4</source>
        <translation>%1 · %2 sweeps · from %3 to %4</translation>
    </message>
</context>
<context>
    <name>HistoryBrowser</name>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Sweeps behalten</source>
        <translation>Keep sweeps</translation>
    </message>
    <message>
        <source>Älterer Sweep</source>
        <translation>Older sweep</translation>
    </message>
    <message>
        <source>Neuerer Sweep</source>
        <translation>Newer sweep</translation>
    </message>
    <message>
        <source>Ältester Sweep</source>
        <translation>Oldest sweep</translation>
    </message>
    <message>
        <source>Neuester Sweep</source>
        <translation>Newest sweep</translation>
    </message>
    <message>
        <source>Sweep %1 von %2 · %3</source>
        <translation>Sweep %1 of %2 · %3</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Sprache: ab dem nächsten Start, mit „Einstellungen merken“ oder --language</source>
        <translation>Language: from the next start, with “Remember settings” or --language</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Rudimentäre Testversion <byte value="xd"/>
Pellumbra<byte value="xd"/>
V0,01<byte value="xd"/>
<byte value="xd"/>
Erwartet 1 Byte vom MC<byte value="xd"/>
no CRLF<byte value="xd"/>
no other Delimiter<byte value="xd"/>
8 Datenbit<byte value="xd"/>
1 Stopbit<byte value="xd"/>
no Parity<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Rudimentary test version <byte value="xd"/>
Pellumbra<byte value="xd"/>
V0.01<byte value="xd"/>
<byte value="xd"/>
Expects 1 byte from MC<byte value="xd"/>
no CRLF<byte value="xd"/>
no other Delimiter<byte value="xd"/>
8 data bits<byte value="xd"/>
1 stop bit<byte value="xd"/>
no Parity<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>   Pellumbra</source>
        <translation>   Pellumbra</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Clr</source>
        <translation>Clr</translation>
    </message>
    <message>
        <source>ComPort</source>
        <translation>ComPort</translation>
    </message>
    <message>
        <source>Baudrate </source>
        <translation>Baud rate </translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>MaskTest</name>
    <message>
        <source>Maskentest</source>
        <translation>Mask test</translation>
    </message>
    <message>
        <source>Maske aus Sweep</source>
        <translation>Mask from sweep</translation>
    </message>
    <message>
        <source>Maske laden…</source>
        <translation>Load mask…</translation>
    </message>
    <message>
        <source>Maskentest an</source>
        <translation>Mask test on</translation>
    </message>
    <message>
        <source>Toleranz…</source>
        <translation>Tolerance…</translation>
    </message>
    <message>
        <source>Zeittoleranz…</source>
        <translation>Time tolerance…</translation>
    </message>
    <message>
        <source>Bei Fehler anhalten</source>
        <translation>Stop on failure</translation>
    </message>
    <message>
        <source>Zähler zurücksetzen</source>
        <translation>Reset counts</translation>
    </message>
    <message>
        <source>Maske laden</source>
        <translation>Load mask</translation>
    </message>
    <message>
        <source>Die Maske %1 lässt sich nicht laden:
%2</source>
        <translation>The mask %1 cannot be loaded:
%2</translation>
    </message>
    <message>
        <source>Maskentoleranz</source>
        <translation>Mask tolerance</translation>
    </message>
    <message>
        <source>Toleranz nach oben und unten (Bit):</source>
        <translation>Tolerance up and down (bits):</translation>
    </message>
    <message>
        <source>Zeittoleranz der Maske</source>
        <translation>Time tolerance of the mask</translation>
    </message>
    <message>
        <source>Toleranz nach links und rechts (Samples):</source>
        <translation>Tolerance to the left and right (samples):</translation>
    </message>
    <message>
        <source>Maske: %1 bestanden · %2 Fehler · %3 gesamt</source>
        <translation>Mask: %1 passed · %2 failed · %3 in all</translation>
    </message>
</context>
<context>
    <name>MathChannel</name>
    <message>
        <source>Mittel</source>
        <translation>Avg</translation>
    </message>
    <message>
        <source>TP</source>
        <translation>LP</translation>
    </message>
    <message>
        <source>HP</source>
        <translation>HP</translation>
    </message>
</context>
<context>
    <name>MathTrace</name>
    <message>
        <source>&amp;Rechnen</source>
        <translation>&amp;Math</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Gleitender Mittelwert</source>
        <translation>Moving average</translation>
    </message>
    <message>
        <source>Tiefpass</source>
        <translation>Low-pass</translation>
    </message>
    <message>
        <source>Hochpass</source>
        <translation>High-pass</translation>
    </message>
    <message>
        <source>Mittelungslänge…</source>
        <translation>Average length…</translation>
    </message>
    <message>
        <source>Grenzfrequenz…</source>
        <translation>Corner frequency…</translation>
    </message>
    <message>
        <source>Samples je Mittelwert:</source>
        <translation>Samples per average:</translation>
    </message>
    <message>
        <source>Tief- und Hochpass</source>
        <translation>Low- and high-pass</translation>
    </message>
    <message>
        <source>Grenzfrequenz (Hz):</source>
        <translation>Corner frequency (Hz):</translation>
    </message>
    <message>
        <source>%1: braucht die Abtastrate</source>
        <translation>%1: needs the sample rate</translation>
    </message>
    <message>
        <source>&amp;Erster Kanal</source>
        <translation>&amp;First channel</translation>
    </message>
    <message>
        <source>&amp;Zweiter Kanal</source>
        <translation>&amp;Second channel</translation>
    </message>
</context>
<context>
    <name>MeasurementGate</name>
    <message>
        <source>Nur zwischen den Cursorn</source>
        <translation>Only between the cursors</translation>
    </message>
</context>
<context>
    <name>MeasurementsWindow</name>
    <message>
        <source>Messung</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>aktuell</source>
        <translation>current</translation>
    </message>
    <message>
        <source>Mittel</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Kürzer als zwei Abtastabstände: die Abtastung löst das nicht auf. Der wahre Wert ist kleiner.</source>
        <translation>Shorter than two sample intervals: the sampling does not resolve it. The true value is smaller.</translation>
    </message>
    <message>
        <source>Messungen</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Die Statistik beginnt von vorn</source>
        <translation>The statistics start again</translation>
    </message>
    <message>
        <source>%1 Rollbilder seit Start</source>
        <translation>%1 roll pictures since Start</translation>
    </message>
    <message>
        <source>%1 Sweeps seit Start</source>
        <translation>%1 sweeps since Start</translation>
    </message>
    <message>
        <source> · %1 mit Verlusten ausgelassen</source>
        <translation> · %1 with losses left out</translation>
    </message>
    <message>
        <source> · Abtastrate unbekannt: Zeiten in Samples</source>
        <translation> · sample rate unknown: times in samples</translation>
    </message>
    <message>
        <source> · &lt; unter zwei Abtastabständen</source>
        <translation> · &lt; below two sample intervals</translation>
    </message>
    <message>
        <source> · nur zwischen den Cursorn</source>
        <translation> · only between the cursors</translation>
    </message>
</context>
<context>
    <name>ParseInteger</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>Persistence</name>
    <message>
        <source>Nachleuchten</source>
        <translation>Persistence</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>8 Sweeps</source>
        <translation>8 sweeps</translation>
    </message>
    <message>
        <source>64 Sweeps</source>
        <translation>64 sweeps</translation>
    </message>
    <message>
        <source>unendlich</source>
        <translation>unending</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Aufnahme abspielen…</source>
        <translation>Play recording…</translation>
    </message>
    <message>
        <source>Aufnahme abspielen</source>
        <translation>Play recording</translation>
    </message>
    <message>
        <source>WAV-Dateien (*.wav);;Alle Dateien (*)</source>
        <translation>WAV files (*.wav);;All files (*)</translation>
    </message>
    <message>
        <source>Wiedergabe beenden</source>
        <translation>Stop playback</translation>
    </message>
    <message>
        <source>%1 · Ende der Aufnahme</source>
        <translation>%1 · end of the recording</translation>
    </message>
    <message>
        <source> · angehalten</source>
        <translation> · paused</translation>
    </message>
</context>
<context>
    <name>PortHint</name>
    <message>
        <source>Port %1 fehlt · gefunden: %2</source>
        <translation>Port %1 missing · found: %2</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Hersteller</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>Seriennummer</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Fester Name</source>
        <translation>Stable name</translation>
    </message>
</context>
<context>
    <name>ReadoutPicture</name>
    <message>
        <source>Bild mit Messwerten</source>
        <translation>Picture with readouts</translation>
    </message>
    <message>
        <source>Sweep %1 Samples</source>
        <translation>Sweep %1 samples</translation>
    </message>
    <message>
        <source>Vortrigger %1 %</source>
        <translation>Pre-trigger %1 %</translation>
    </message>
</context>
<context>
    <name>Reconnect</name>
    <message>
        <source>Automatisch verbinden</source>
        <translation>Reconnect automatically</translation>
    </message>
    <message>
        <source>Automatisch verbinden auch nach Namen (ohne Gerätekennung)</source>
        <translation>Reconnect automatically also by name (without device identity)</translation>
    </message>
    <message>
        <source>wartet auf %1 …</source>
        <translation>waiting for %1 …</translation>
    </message>
    <message>
        <source>wartet nicht: %1 ohne Gerätekennung</source>
        <translation>not waiting: %1 without device identity</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>Aufnahme starten…</source>
        <translation>Start recording…</translation>
    </message>
    <message>
        <source>Aufnahme starten</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>WAV-Dateien (*.wav)</source>
        <translation>WAV files (*.wav)</translation>
    </message>
    <message>
        <source>Aufnahme beenden</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Die Aufnahme %1 wurde beendet:
%2</source>
        <translation>The recording %1 was ended:
%2</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>● Aufnahme %1 · %2:%3</source>
        <translation>● Recording %1 · %2:%3</translation>
    </message>
    <message>
        <source>Aufnahme zu kurz, um ihre Rate genau zu messen: im Kopf steht die ihrer ersten Blöcke</source>
        <translation>Recording too short to measure its rate precisely: its header states that of its first blocks</translation>
    </message>
    <message>
        <source>Aufnahme zu kurz, um ihre Rate zu messen: im Kopf steht das Höchste, was die Bitrate trägt</source>
        <translation>Recording too short to measure its rate: its header states the most the bit rate carries</translation>
    </message>
</context>
<context>
    <name>ReferenceTraces</name>
    <message>
        <source>Die Datei lässt sich nicht lesen.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Referenzen</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Referenz speichern</source>
        <translation>Keep reference</translation>
    </message>
    <message>
        <source>Referenz laden…</source>
        <translation>Load reference…</translation>
    </message>
    <message>
        <source>Referenzen löschen</source>
        <translation>Clear references</translation>
    </message>
    <message>
        <source>Referenz laden</source>
        <translation>Load reference</translation>
    </message>
    <message>
        <source>Sweeps und Aufnahmen (*.csv *.wav);;Alle Dateien (*)</source>
        <translation>Sweeps and recordings (*.csv *.wav);;All files (*)</translation>
    </message>
    <message>
        <source>Sie enthält keine Samples.</source>
        <translation>It holds no samples.</translation>
    </message>
    <message>
        <source>Die Referenz %1 lässt sich nicht laden:
%2</source>
        <translation>The reference %1 cannot be loaded:
%2</translation>
    </message>
    <message>
        <source>Referenz von &amp;Kanal</source>
        <translation>Reference of &amp;channel</translation>
    </message>
</context>
<context>
    <name>ReferenceVoltsMenu</name>
    <message>
        <source>3,3 V</source>
        <translation>3.3 V</translation>
    </message>
    <message>
        <source>Andere…</source>
        <translation>Other…</translation>
    </message>
    <message>
        <source>Volt bei vollem Ausschlag (%1 Bit):</source>
        <translation>Volts at full scale (%1 bits):</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>Das ist eine Pipe (FIFO), keine Datei.</source>
        <translation>That is a pipe (FIFO), not a file.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, keine Datei.</source>
        <translation>That is a folder, not a file.</translation>
    </message>
    <message>
        <source>Das ist ein Socket, keine Datei.</source>
        <translation>That is a socket, not a file.</translation>
    </message>
    <message>
        <source>Das ist ein Gerät, keine Datei.</source>
        <translation>That is a device, not a file.</translation>
    </message>
    <message>
        <source>Das ist keine Datei.</source>
        <translation>That is not a file.</translation>
    </message>
</context>
<context>
    <name>RememberItem</name>
    <message>
        <source>Einstellungen merken</source>
        <translation>Remember settings</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Fernsteuerung (SCPI)</source>
        <translation>Remote control (SCPI)</translation>
    </message>
    <message>
        <source>Fernsteuerung: %1</source>
        <translation>Remote control: %1</translation>
    </message>
    <message>
        <source>Fernsteuerung (SCPI): %1:%2 lässt sich nicht öffnen: %3</source>
        <translation>Remote control (SCPI): cannot listen on %1:%2: %3</translation>
    </message>
    <message>
        <source>hört auf %1:%2</source>
        <translation>listening on %1:%2</translation>
    </message>
    <message>
        <source>Warnung: %1 ist nicht nur von diesem Rechner aus erreichbar; wer diese Adresse erreicht, kann das Programm steuern</source>
        <translation>Warning: %1 can be reached from other computers too; anyone who reaches this address can control the program</translation>
    </message>
    <message>
        <source>Fernsteuerung (SCPI) auf %1:%2</source>
        <translation>Remote control (SCPI) on %1:%2</translation>
    </message>
</context>
<context>
    <name>ScpiServer</name>
    <message>
        <source>Verbindung nicht angenommen: %1</source>
        <translation>connection not accepted: %1</translation>
    </message>
    <message>
        <source>%1 abgewiesen: schon %2 Verbindungen</source>
        <translation>%1 turned away: %2 connections already</translation>
    </message>
    <message>
        <source>%1 getrennt: %2</source>
        <translation>%1 disconnected: %2</translation>
    </message>
    <message>
        <source>liest seine Antworten seit %1 s nicht</source>
        <translation>has not read its answers for %1 s</translation>
    </message>
    <message>
        <source>seit %1 s still, macht einer neuen Verbindung Platz</source>
        <translation>quiet for %1 s, makes room for a new connection</translation>
    </message>
</context>
<context>
    <name>SerialErrorHint</name>
    <message>
        <source>%1 lehnt die Verbindung an Port %2 ab: dort wartet kein Dienst. Läuft ser2net (oder der Sender der Platine) an diesem Port?</source>
        <translation>%1 refuses the connection on port %2: no service waits there. Is ser2net (or the board&apos;s sender) running on that port?</translation>
    </message>
    <message>
        <source>Den Rechner %1 kennt die Namensauflösung nicht. Ist der Name richtig geschrieben?</source>
        <translation>The name resolution does not know the host %1. Is the name spelt correctly?</translation>
    </message>
    <message>
        <source>Keine Route zum Rechner %1: er ist aus diesem Netz nicht erreichbar.</source>
        <translation>No route to the host %1: it cannot be reached from this network.</translation>
    </message>
    <message>
        <source>Der Rechner %1 antwortet nicht binnen %2 s (Port %3).</source>
        <translation>The host %1 does not answer within %2 s (port %3).</translation>
    </message>
    <message>
        <source>%1 sendet Daten, beantwortet aber COM-PORT nicht (RFC 2217) binnen %2 s. Ist Port %3 ein roher TCP-Port? Dann tcp://%4:%3 wählen.</source>
        <translation>%1 sends data but does not answer COM-PORT (RFC 2217) within %2 s. Is port %3 a raw TCP port? Then choose tcp://%4:%3.</translation>
    </message>
    <message>
        <source>%1 nennt kein Gerät. Das Port-Feld nimmt eine COM-Nummer (1 bis 256)%2 oder eine Netzadresse wie tcp://rechner:4001 oder rfc2217://rechner:4001.</source>
        <translation>%1 names no device. The port box takes a COM number (1 to 256)%2 or a network address such as tcp://host:4001 or rfc2217://host:4001.</translation>
    </message>
    <message>
        <source>Das Gerät %1 gibt es nicht. Ist die Platine angeschlossen? %2; die Liste des Port-Felds zeigt die gefundenen Ports.</source>
        <translation>The device %1 does not exist. Is the board connected? %2; the port box&apos;s list shows the ports found.</translation>
    </message>
    <message>
        <source>Keine Berechtigung für %1. Fügen Sie Ihren Benutzer der Gruppe dialout hinzu (sudo usermod -aG dialout $USER) und melden Sie sich neu an.</source>
        <translation>No permission for %1. Add your user to the group dialout (sudo usermod -aG dialout $USER) and log in again.</translation>
    </message>
    <message>
        <source>%1 ist belegt: ein anderes Programm hat das Gerät geöffnet. Beenden Sie es und drücken Sie Start erneut.</source>
        <translation>%1 is busy: another program has opened the device. End it and press Start again.</translation>
    </message>
    <message>
        <source>%1 ist kein serielles Gerät.</source>
        <translation>%1 is not a serial device.</translation>
    </message>
    <message>
        <source>Hinter %1 steht kein Gerät. Ist die Platine angeschlossen?</source>
        <translation>There is no device behind %1. Is the board connected?</translation>
    </message>
    <message>
        <source>Gerät: %1</source>
        <translation>Device: %1</translation>
    </message>
    <message>
        <source>Die Verbindung zu %1 ist abgerissen: das Gerät wurde getrennt. Der Port ist geschlossen; Start öffnet ihn wieder, sobald das Gerät zurück ist.</source>
        <translation>The connection to %1 broke: the device was disconnected. The port is closed; Start opens it again once the device is back.</translation>
    </message>
    <message>
        <source>Der Treiber von %1 lehnt die Bitrate %2 Bd ab. Wählen Sie eine andere Bitrate.</source>
        <translation>The driver of %1 refuses the bit rate %2 Bd. Choose another bit rate.</translation>
    </message>
    <message>
        <source>, einen Gerätepfad wie /dev/ttyACM0</source>
        <translation>, a device path such as /dev/ttyACM0</translation>
    </message>
    <message>
        <source>USB-Seriell-Adapter erscheinen als /dev/ttyACM* oder /dev/ttyUSB*</source>
        <translation>USB serial adapters show up as /dev/ttyACM* or /dev/ttyUSB*</translation>
    </message>
    <message>
        <source>, einen Gerätenamen wie COM5 oder \\.\COM5</source>
        <translation>, a device name such as COM5 or \\.\COM5</translation>
    </message>
    <message>
        <source>USB-Seriell-Adapter erscheinen im Geräte-Manager unter „Anschlüsse (COM &amp; LPT)“</source>
        <translation>USB serial adapters show up in the Device Manager under “Ports (COM &amp; LPT)”</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>Geschlossen</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source> Sweeps/s</source>
        <translation> sweeps/s</translation>
    </message>
    <message>
        <source>Rollen</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source> sichtbar</source>
        <translation> visible</translation>
    </message>
    <message>
        <source>Sweep %1 %</source>
        <translation>Sweep %1 %</translation>
    </message>
    <message>
        <source>Keine Daten</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Überlauf</source>
        <translation>overrun</translation>
    </message>
    <message>
        <source>Überläufe</source>
        <translation>overruns</translation>
    </message>
    <message>
        <source>Rahmenfehler</source>
        <translation>framing errors</translation>
    </message>
    <message>
        <source>Paritätsfehler</source>
        <translation>parity errors</translation>
    </message>
    <message>
        <source>Abtastrate unbekannt</source>
        <translation>sample rate unknown</translation>
    </message>
    <message>
        <source>eingestellt</source>
        <translation>set</translation>
    </message>
    <message>
        <source>gemessen</source>
        <translation>measured</translation>
    </message>
    <message>
        <source>Rollen, ohne Trigger</source>
        <translation>Roll, without trigger</translation>
    </message>
    <message>
        <source>Trigger %1%2 (%3)</source>
        <translation>Trigger %1%2 (%3)</translation>
    </message>
    <message>
        <source>Holdoff </source>
        <translation>Holdoff </translation>
    </message>
    <message>
        <source>wartet</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>ausgelöst</source>
        <translation>triggered</translation>
    </message>
    <message>
        <source>wartet: Signal %1…%2</source>
        <translation>waiting: signal %1…%2</translation>
    </message>
    <message>
        <source>Paarung vertauscht? Ctrl+K</source>
        <translation>Pairing swapped? Ctrl+K</translation>
    </message>
    <message>
        <source>füllt Vortrigger</source>
        <translation>filling pre-trigger</translation>
    </message>
    <message>
        <source>gehalten – Start für den nächsten</source>
        <translation>held – Start for the next</translation>
    </message>
    <message>
        <source>angehalten – Start fährt fort</source>
        <translation>halted – Start goes on</translation>
    </message>
    <message>
        <source>Sweep mit Datenverlust</source>
        <translation>Sweep with data loss</translation>
    </message>
    <message>
        <source> Unterabtastung?</source>
        <translation> Undersampled?</translation>
    </message>
    <message>
        <source>Mittel </source>
        <translation>Mean </translation>
    </message>
    <message>
        <source>Zeiger </source>
        <translation>Pointer </translation>
    </message>
    <message>
        <source>Pegel </source>
        <translation>Level </translation>
    </message>
    <message>
        <source>Rechtsklick A · Umschalt+Rechtsklick B · Tab wechselt</source>
        <translation>Right click A · Shift+right click B · Tab switches</translation>
    </message>
    <message>
        <source>Strg+Rechtsklick Pegel A · Strg+Umschalt+Rechtsklick Pegel B</source>
        <translation>Ctrl+right click level A · Ctrl+Shift+right click level B</translation>
    </message>
    <message>
        <source>Rahmen verworfen</source>
        <translation>frames dropped</translation>
    </message>
    <message>
        <source>Zeile übersprungen</source>
        <translation>line skipped</translation>
    </message>
    <message>
        <source>Zeilen übersprungen</source>
        <translation>lines skipped</translation>
    </message>
    <message>
        <source>Textzeilen statt Samples: Serial.write() statt print()? Oder Ctrl+Shift+T</source>
        <translation>Text lines instead of samples: Serial.write() instead of print()? Or Ctrl+Shift+T</translation>
    </message>
    <message>
        <source>Trigger %1%2</source>
        <translation>Trigger %1%2</translation>
    </message>
    <message>
        <source>Kanal nicht gezeigt</source>
        <translation>channel not shown</translation>
    </message>
    <message>
        <source>Kanäle nicht gezeigt</source>
        <translation>channels not shown</translation>
    </message>
</context>
<context>
    <name>StopHold</name>
    <message>
        <source>Stop hält nur an</source>
        <translation>Stop only halts</translation>
    </message>
</context>
<context>
    <name>SweepCsv</name>
    <message>
        <source>Die erste Zeile nennt keine Spalte „bit“.</source>
        <translation>The first line names no “bit” column.</translation>
    </message>
    <message>
        <source>Zeile %1 hat in der Spalte „bit“ keinen Wert von -32768 bis 65535.</source>
        <translation>Line %1 has no value from -32768 to 65535 in the column “bit”.</translation>
    </message>
</context>
<context>
    <name>TimeBase</name>
    <message>
        <source>Zeit in </source>
        <translation>Time in </translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>TimeBaseMenu</name>
    <message>
        <source>Sweeplänge</source>
        <translation>Sweep length</translation>
    </message>
    <message>
        <source>Vortrigger</source>
        <translation>Pre-trigger</translation>
    </message>
    <message>
        <source>Rollen</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Zeitachse</source>
        <translation>Time axis</translation>
    </message>
    <message>
        <source>Abtastrate…</source>
        <translation>Sample rate…</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>Samples pro Sekunde, wie die Platine sie taktet (0: aus dem Datenstrom gemessen):</source>
        <translation>Samples per second as the board clocks them (0: measured from the stream):</translation>
    </message>
</context>
<context>
    <name>TrendWindow</name>
    <message>
        <source>Trend</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>Die Messung von Kanal A, deren Verlauf gezeigt wird</source>
        <translation>The measurement of channel A whose course is shown</translation>
    </message>
    <message>
        <source>CSV speichern…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Trend speichern</source>
        <translation>Save trend</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Noch nichts gemessen</source>
        <translation>Nothing measured yet</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 über %2 · von %3 bis %4 · zuletzt %5</source>
        <translation>%1 over %2 · from %3 to %4 · last %5</translation>
    </message>
</context>
<context>
    <name>TriggerSettings</name>
    <message>
        <source>Triggerpegel…</source>
        <translation>Trigger level…</translation>
    </message>
    <message>
        <source>Hysterese…</source>
        <translation>Hysteresis…</translation>
    </message>
    <message>
        <source>Holdoff…</source>
        <translation>Holdoff…</translation>
    </message>
    <message>
        <source>Hysterese</source>
        <translation>Hysteresis</translation>
    </message>
    <message>
        <source>Der Trigger löst erst wieder aus, wenn das Signal so viele Bit jenseits des Pegels war (0: aus):</source>
        <translation>The trigger fires again only after the signal was this many bits beyond the level (0: off):</translation>
    </message>
    <message>
        <source>Holdoff</source>
        <translation>Holdoff</translation>
    </message>
    <message>
        <source>Nach jedem Sweep so viele Samples lang kein Trigger (0: aus):</source>
        <translation>No trigger for this many samples after each sweep (0: off):</translation>
    </message>
    <message>
        <source>Triggerpegel</source>
        <translation>Trigger level</translation>
    </message>
    <message>
        <source>„%1“ ist kein Pegel.
</source>
        <translation>“%1” is no level.
</translation>
    </message>
    <message>
        <source>Pegel in Bit (%1 bis %2) oder in Volt mit V (etwa %3 V):</source>
        <translation>Level in bits (%1 to %2) or in volts with V (about %3 V):</translation>
    </message>
    <message>
        <source>Pegel (%1 bis %2):</source>
        <translation>Level (%1 to %2):</translation>
    </message>
</context>
<context>
    <name>WavHeader</name>
    <message>
        <source>Der fmt-Block ist zu kurz.</source>
        <translation>The fmt chunk is too short.</translation>
    </message>
    <message>
        <source>Kein PCM (Format %1): nur 8- oder 16-Bit-PCM wird abgespielt.</source>
        <translation>No PCM (format %1): only 8- or 16-bit PCM is played.</translation>
    </message>
    <message>
        <source>%1 Bit je Sample: nur 8- oder 16-Bit-PCM wird abgespielt.</source>
        <translation>%1 bits per sample: only 8- or 16-bit PCM is played.</translation>
    </message>
    <message>
        <source>Die Datei nennt keinen Kanal.</source>
        <translation>The file names no channel.</translation>
    </message>
    <message>
        <source>Die Datei nennt keine Abtastrate.</source>
        <translation>The file names no sample rate.</translation>
    </message>
    <message>
        <source>Die Blockgröße passt nicht zu Kanälen und Bits.</source>
        <translation>The block size does not fit the channels and bits.</translation>
    </message>
    <message>
        <source>Keine WAV-Datei (kein RIFF/WAVE-Kopf).</source>
        <translation>No WAV file (no RIFF/WAVE header).</translation>
    </message>
    <message>
        <source>Der data-Block kommt vor dem fmt-Block.</source>
        <translation>The data chunk comes before the fmt chunk.</translation>
    </message>
    <message>
        <source>Der fmt-Block ist abgeschnitten.</source>
        <translation>The fmt chunk is cut short.</translation>
    </message>
    <message>
        <source>Kein data-Block: die Datei ist abgeschnitten oder beschädigt.</source>
        <translation>No data chunk: the file is cut short or damaged.</translation>
    </message>
    <message>
        <source>Kein fmt-Block: die Datei ist abgeschnitten oder beschädigt.</source>
        <translation>No fmt chunk: the file is cut short or damaged.</translation>
    </message>
</context>
<context>
    <name>WavReader</name>
    <message>
        <source>Die Aufnahme %1 kann nicht abgespielt werden:
%2</source>
        <translation>The recording %1 cannot be played:
%2</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Samples.</source>
        <translation>The file holds no samples.</translation>
    </message>
    <message>
        <source>Die Datei ist während der Wiedergabe kürzer geworden.</source>
        <translation>The file became shorter during playback.</translation>
    </message>
</context>
<context>
    <name>WavWriter</name>
    <message>
        <source>Die Aufnahme %1 kann nicht angelegt werden:
%2</source>
        <translation>The recording %1 cannot be created:
%2</translation>
    </message>
    <message>
        <source>Die WAV-Datei hat ihre Größtgrenze von 4 GiB erreicht.</source>
        <translation>The WAV file has reached its size limit of 4 GiB.</translation>
    </message>
</context>
<context>
    <name>WireFormatChoice</name>
    <message>
        <source>&amp;Datenformat</source>
        <translation>&amp;Data format</translation>
    </message>
    <message>
        <source>&amp;Paare: Sample und Füllbyte</source>
        <translation>&amp;Pairs: sample and filler byte</translation>
    </message>
    <message>
        <source>&amp;Ein Byte je Sample</source>
        <translation>&amp;One byte a sample</translation>
    </message>
    <message>
        <source>16-Bit-&amp;Wörter, niederwertiges Byte zuerst</source>
        <translation>16-bit &amp;words, low byte first</translation>
    </message>
    <message>
        <source>16-Bit-Wörter, &amp;höherwertiges Byte zuerst</source>
        <translation>16-bit words, &amp;high byte first</translation>
    </message>
    <message>
        <source>16-Bit-Wörter mit &amp;Vorzeichen, niederwertiges Byte zuerst</source>
        <translation>&amp;Signed 16-bit words, low byte first</translation>
    </message>
    <message>
        <source>%1 Bit je Wort</source>
        <translation>%1 bits a word</translation>
    </message>
    <message>
        <source>&amp;Textzeilen (Serial.print)</source>
        <translation>&amp;Text lines (Serial.print)</translation>
    </message>
    <message>
        <source>&amp;Automatisch: Textzeilen oder Paare</source>
        <translation>&amp;Automatic: text lines or pairs</translation>
    </message>
</context>
<context>
    <name>XyMode</name>
    <message>
        <source>XY</source>
        <translation>XY</translation>
    </message>
    <message>
        <source>XY &amp;waagrecht</source>
        <translation>XY &amp;across</translation>
    </message>
    <message>
        <source>XY &amp;senkrecht</source>
        <translation>XY &amp;up</translation>
    </message>
</context>
<context>
    <name>ZoomFrame</name>
    <message>
        <source>Zoom-Rahmen</source>
        <translation>Zoom frame</translation>
    </message>
</context>
</TS>
