// Every option of the features below, one row each (what the command line,
// the remembered settings and the tooltips read), with the object of the
// window that holds it; then the features beside the window as designed:
// each is made once with what it needs of the window (its port, engine,
// sweep shown, rate and scales, and the Extras menu's group it sits in), and
// tied to those it tells.
#include "acquisition/packetsplitter.h"
#include "acquisition/serialport.h"
#include "app/commandline.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "app/porthint.h"
#include "display/colorscheme.h"
#include "display/scopechart.h"
#include "display/stepslider.h"
#include "features/analysis/autosetitem.h"
#include "features/analysis/fftwindow.h"
#include "features/analysis/histogramwindow.h"
#include "features/analysis/masktest.h"
#include "features/analysis/measurementgate.h"
#include "features/analysis/measurementswindow.h"
#include "features/analysis/trendwindow.h"
#include "features/channels/channels.h"
#include "features/channels/mathtrace.h"
#include "features/channels/xymode.h"
#include "features/connection/reconnect.h"
#include "features/connection/stophold.h"
#include "features/connection/textlinesfollower.h"
#include "features/connection/wireformatchoice.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/darkscheme.h"
#include "features/presentation/freesize.h"
#include "features/presentation/languagemenu.h"
#include "features/presentation/readoutpicture.h"
#include "features/presentation/rememberitem.h"
#include "features/presentation/statusline.h"
#include "features/reading/cursors.h"
#include "features/reading/displayaids.h"
#include "features/reading/persistence.h"
#include "features/reading/referencetraces.h"
#include "features/reading/zoomframe.h"
#include "features/recording/filedrop.h"
#include "features/recording/historybrowser.h"
#include "features/recording/playback.h"
#include "features/recording/recorder.h"
#include "features/remote/remotecontrol.h"
#include "features/shared/extrasmenu.h"
#include "features/shared/sweeppresenter.h"
#include "features/trigger/averaging.h"
#include "features/trigger/timebase.h"
#include "features/trigger/timebasemenu.h"
#include "features/trigger/triggersettings.h"
#include "scope/fullscale.h"
#include "scope/sweephistory.h"

#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include <limits>

// Lays down the option tables and then builds and connects the window's features. Each table is
// built on its first call and handed out by const reference, so callers share one list for the
// whole run. createFeatures makes the features in the order they need one another, while the
// lambdas it hands out look members up only when they run. Sweeps go through the presenter, whose
// shown signal fans them out to the windows, the chart aids and the status line. A change of data
// format runs the other way: packet size, then applySpan, followVolts and takeExtraChannels, which
// bring the scales, slider and channel counts into step.
const std::vector<FlagOption>& flagOptions()
{
    // The first two rows stop after the third field: they are actions, with no object name and no
    // help text. QT_TRANSLATE_NOOP only marks a text for the translation tools under the context
    // ControlHelp and yields it unchanged, so whoever shows it has to translate it. hide-a and
    // hide-b name the opposite of the object they belong to, showA and showB, and are the two rows
    // that end in a further true.
    static const std::vector<FlagOption> flags = {
        {"start", "Press Start once the window is shown.", false},
        {"autoset",
            "Set the level, the edge and the sweep length from the stream's first second, as \"Automatisch "
            "einstellen\" (F8) does.",
            false},
        {"auto", "Free run: a sweep starts after 500 samples without a trigger.", true, "autoRun",
            QT_TRANSLATE_NOOP("ControlHelp", "Ohne Trigger beginnt nach einer Sweeplänge ein Sweep von selbst")},
        {"single", "Single shot: hold the next sweep until Start.", true, "singleShot",
            QT_TRANSLATE_NOOP("ControlHelp", "Hält den nächsten Sweep fest, bis Start gedrückt wird")},
        {"roll", "Roll: no trigger, the latest samples move in from the right.", true, "roll",
            QT_TRANSLATE_NOOP("ControlHelp", "Ohne Trigger: die neuesten Samples laufen von rechts ein")},
        {"time-axis", "Label the bottom axis in time, 0 at the trigger.", true, "timeAxis",
            QT_TRANSLATE_NOOP("ControlHelp", "Beschriftet die untere Achse in Zeit, 0 am Trigger")},
        {"level-line", "While the trigger level is set and a second after, a dashed line at it.", true, "levelLine",
            QT_TRANSLATE_NOOP(
                "ControlHelp", "Zeigt beim Verstellen des Triggerpegels eine Sekunde lang eine gestrichelte Linie")},
        {"remember",
            "Remember the settings: store them at the end and restore them at the next start (stays on until "
            "switched off in the menu); options given win over stored ones.",
            false, "remember",
            QT_TRANSLATE_NOOP("ControlHelp",
                "Speichert Port, Bitrate, Triggerpegel, die Extras und die Fensterlage beim Beenden und stellt "
                "sie beim nächsten Start wieder her")},
        {"resizable", "The window can be resized and maximised; the chart takes the space.", true, "resizable",
            QT_TRANSLATE_NOOP("ControlHelp", "Das Fenster lässt sich vergrößern; das Diagramm nimmt den Platz ein")},
        {"measurements", "Open the measurements window: every figure of the sweep and its statistics since Start.",
            true, "measurements",
            QT_TRANSLATE_NOOP("ControlHelp", "Fenster mit der Messliste des Sweeps und ihrer Statistik seit Start")},
        {"spectrum", "Open the spectrum window: the magnitude spectrum of the sweep shown.", true, "spectrum",
            QT_TRANSLATE_NOOP("ControlHelp", "Fenster mit dem Spektrum des gezeigten Sweeps")},
        {"zoom-frame",
            "Zoom as a plotter does: a left drag draws a rectangle to zoom into, a middle drag pans, the wheel zooms "
            "at the pointer.",
            true, "zoomFrame",
            QT_TRANSLATE_NOOP("ControlHelp",
                "Zoomen wie ein Plotter: ein Rahmen mit der linken Maustaste, verschieben mit der mittleren, das "
                "Mausrad zoomt am Zeiger")},
        {"stop-keeps-port", "Stop only halts the picture: the port stays open, so Start resets no board.", true,
            "stopKeepsPort",
            QT_TRANSLATE_NOOP(
                "ControlHelp", "Stop hält nur das Bild an und lässt den Port offen: Start setzt keine Platine zurück")},
        {"dark", "Dark scheme: a light trace on a dark plot in a dark window.", true, "dark",
            QT_TRANSLATE_NOOP("ControlHelp", "Dunkles Fenster mit heller Spur, für dunkle Räume")},
        {"hide-a", "With two channels, hide channel A's trace.", true, "showA",
            QT_TRANSLATE_NOOP("ControlHelp", "Zeichnet die Spur von Kanal A (bei zwei Kanälen)"), true},
        {"hide-b", "With two channels, hide channel B's trace.", true, "showB",
            QT_TRANSLATE_NOOP("ControlHelp", "Zeichnet die Spur von Kanal B (bei zwei Kanälen)"), true},
        {"xy", "XY: channel B against channel A in a square plot (takes two channels).", true, "xy",
            QT_TRANSLATE_NOOP("ControlHelp",
                "Kanal B über Kanal A in einem quadratischen Diagramm, beide Achsen in Bit und Volt (nimmt zwei "
                "Kanäle)")},
        {"picture-readouts",
            "A saved picture carries the status line's rows, the sweep's settings and the time under the chart.", true,
            "pictureReadouts",
            QT_TRANSLATE_NOOP("ControlHelp",
                "„Bild speichern“ schreibt unter das Bild die Zeilen der Statuszeile, Sweeplänge, Vortrigger und die "
                "Uhrzeit; als .svg mit Text für Berichte")},
        {"cursor-edges",
            "Cursors on edges: a placed cursor goes to channel A's nearest edge, interpolated between samples, and "
            "Left and Right move it from edge to edge.",
            true, "cursorsOnEdges",
            QT_TRANSLATE_NOOP("ControlHelp",
                "Ein gesetzter Cursor springt auf die nächste Flanke von Kanal A, zwischen den Samples "
                "interpoliert, wo sie die Mitte zwischen Grund- und Dachpegel kreuzt; ←/→ gehen von Flanke zu Flanke")},
        {"histogram",
            "Open the histogram window: the distribution of sample values or of a figure, mean and sigma marked.", true,
            "histogram",
            QT_TRANSLATE_NOOP("ControlHelp",
                "Fenster mit der Verteilung der Samplewerte eines Kanals oder einer Messung, Mittel und σ markiert")},
        {"trend", "Open the trend window: a figure of channel A against time since Start, savable as CSV.", true,
            "trend",
            QT_TRANSLATE_NOOP(
                "ControlHelp", "Fenster mit dem Verlauf einer Messung über Minuten bis Stunden, als CSV zu speichern")},
        {"measure-between-cursors",
            "Messungen measures only the part of each sweep between cursors A and B, while both are placed.", true,
            "measurementGate",
            QT_TRANSLATE_NOOP("ControlHelp",
                "Messungen misst nur den Teil jedes Sweeps zwischen den Cursorn A und B, solange beide gesetzt sind")},
        {"mask-stop", "The mask test stops the acquisition at the first failing sweep, which stays shown.", true,
            "maskStopOnFailure",
            QT_TRANSLATE_NOOP(
                "ControlHelp", "Hält die Aufnahme beim ersten Sweep außerhalb der Maske an; er bleibt stehen")},
    };
    return flags;
}

// A row gives the name, the help, the value's placeholder, the lowest and highest value, the
// StartOptions member it fills and the object and property that hold it. Most bounds come from the
// constants of the class concerned, cast to double where they are whole numbers. The figures in
// the help texts are typed by hand, so changing a constant means changing its text as well. The
// level spans -32768 to 65535, wide enough for signed and unsigned 16-bit words alike.
const std::vector<NumberOption>& numberOptions()
{
    // In the order they are applied: the channels before what takes two.
    static const std::vector<NumberOption> numbers = {
        {"channels",
            "Channels (1 to 8; 1 as without): with 2, each pair's second byte is channel B, drawn over channel A; "
            "3 to 8 where the data format's frames hold them (u8 and the words), drawn as C to H beside A and B.",
            "N", 1, WireFormats::MaxChannels, &StartOptions::channels, {"channels", "count"}},
        {"hysteresis",
            "Noise reject: a rising or level trigger arms only once the signal has been this many bits below the "
            "level, a falling one above it (0 to 127; 0 as without).",
            "BITS", 0, double(SweepEngine::MaxHysteresis), &StartOptions::hysteresis,
            {"triggerSettings", "hysteresis"}},
        {"holdoff", "After each sweep, no trigger for this many samples (0 to 1000000).", "SAMPLES", 0,
            double(SweepEngine::MaxHoldoff), &StartOptions::holdoff, {"triggerSettings", "holdoff"}},
        {"length", "Samples per sweep (10 to 1000000; 500 as without).", "SAMPLES", double(SweepEngine::MinLength),
            double(SweepEngine::MaxLength), &StartOptions::length, {"timeBaseSettings", "length"}},
        {"pretrigger", "Share of the sweep shown before the trigger, in per cent (0 to 99).", "PERCENT", 0,
            SweepEngine::MaxPreTrigger, &StartOptions::preTrigger, {"timeBaseSettings", "preTrigger"}},
        {"sample-rate", "The board's samples per second, for the time axis (else measured from the stream).", "HZ",
            0.001, 1e9, &StartOptions::sampleRate, {"timeBaseSettings", "sampleRate"}},
        {"vref", "Volts at full scale, for the Volt axis and every volt figure (0.001 to 1000; 5 as without).", "VOLTS",
            MinReferenceVolts, MaxReferenceVolts, &StartOptions::referenceVolts, {"displayAids", "referenceVolts"}},
        {"vref-b",
            "Channel B's volts at full scale, where its converter has a reference of its own (0.001 to 1000; as "
            "--vref without).",
            "VOLTS", MinReferenceVolts, MaxReferenceVolts, &StartOptions::referenceVoltsB,
            {"channels", "referenceVoltsB"}},
        {"level",
            "Trigger level in the samples' counts (0 to 255 for bytes, as far as a word's bits reach for words; the "
            "middle, 128 for bytes, as without).",
            "COUNTS", -32768, 65535, &StartOptions::level, {"levelSlider", "value"}},
        {"mask-tolerance", "The mask test's tolerance up and down, in bits (0 to 255; 8 as without).", "BITS", 0,
            Mask::MaxTolerance, &StartOptions::maskTolerance, {"maskTest", "tolerance"}},
        {"mask-time-tolerance", "The mask test's tolerance to either side, in samples (0 to 1000; 0 as without).",
            "SAMPLES", 0, Mask::MaxTimeTolerance, &StartOptions::maskTimeTolerance, {"maskTest", "timeTolerance"}},
        {"average", "Show each sweep as the mean of the last N triggered sweeps (2 to 256; off without).", "N",
            SweepAverage::MinCount, SweepAverage::MaxCount, &StartOptions::average, {"averaging", "average"}},
        {"math-window", "The moving average's length in samples (2 to 10000; 8 as without).", "SAMPLES",
            MathChoice::MinWindow, MathChoice::MaxWindow, &StartOptions::mathWindow, {"mathTrace", "window"}},
        {"math-corner", "The low- and high-pass's corner frequency in Hz (0.001 to 1e9; 100 as without).", "HZ",
            MathTrace::MinCornerHz, MathTrace::MaxCornerHz, &StartOptions::mathCorner, {"mathTrace", "corner"}},
        {"history",
            "Sweeps kept to look back at with Alt+Left and Alt+Right while stopped (0 to 1000000, within 64 MB of "
            "samples; 0, none, as without).",
            "N", 0, double(SweepHistory::MaxCount), &StartOptions::history, {"historyBrowser", "count"}},
    };
    return numbers;
}

namespace {
// A channel by its letter, A to H, its index the value.
std::vector<Choice> channelChoices()
{
    // Returns a fresh list per call, one for each row that offers a channel. The values count from
    // 0, so C is 2. The eight letters match the 1 to 8 that the help of --channels names; a higher
    // channel limit would need further letters here.
    return {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}, {"F", 5}, {"G", 6}, {"H", 7}};
}
}

const std::vector<ChoiceOption>& choiceOptions()
{
    // Each word stands for an int; enumerators are cast, so the words stay the same if an
    // enumeration is reordered. Two rows carry meanings of their own: persistence gives inf the
    // value 0, which is no depth in sweeps, and language gives en the value 1, because the member
    // it fills is called english. replay-speed has the single word max and is the one row with
    // false after its member.
    static const std::vector<ChoiceOption> choices = {
        {"trigger", "Trigger on the level (as at start), a rising or a falling edge.",
            {{"level", int(TriggerMode::Level)}, {"rising", int(TriggerMode::Rising)},
                {"falling", int(TriggerMode::Falling)}},
            &StartOptions::trigger, true, {"captureTools", "triggerMode"}},
        {"trigger-source",
            "With two channels, the channel the trigger tests: A (as without) or B, or C to H beside them where "
            "a frame or text lines bring them.",
            channelChoices(), &StartOptions::triggerSource, true, {"channels", "triggerSource"}},
        {"xy-across", "XY's channel across: A (as without) to H.", channelChoices(), &StartOptions::xyAcross, true,
            {"xyMode", "across"}},
        {"xy-up", "XY's channel up: B (as without), A or C to H.", channelChoices(), &StartOptions::xyUp, true,
            {"xyMode", "up"}},
        {"math-first", "The channel --math takes as A: A (as without) to H; a filter takes it.", channelChoices(),
            &StartOptions::mathFirst, true, {"mathTrace", "first"}},
        {"math-second", "The channel --math takes as B: B (as without), A or C to H.", channelChoices(),
            &StartOptions::mathSecond, true, {"mathTrace", "second"}},
        {"reference-channel", "The channel whose trace Referenz speichern keeps: A (as without) to H.",
            channelChoices(), &StartOptions::referenceChannel, true, {"referenceTraces", "channel"}},
        {"math",
            "A third trace, measured in the status line: with two channels A+B, A-B or B-A; of channel A a moving "
            "average, a low-pass or a high-pass (see --math-window and --math-corner).",
            {{"a+b", int(MathOperation::Sum)}, {"a-b", int(MathOperation::AMinusB)},
                {"b-a", int(MathOperation::BMinusA)}, {"average", int(MathOperation::Average)},
                {"lowpass", int(MathOperation::LowPass)}, {"highpass", int(MathOperation::HighPass)}},
            &StartOptions::math, true, {"mathTrace", "operation"}},
        {"persistence", "Persistence: traces fade over 8 or 64 sweeps, or (inf) shade by how often they crossed.",
            {{"8", 8}, {"64", 64}, {"inf", 0}}, &StartOptions::persistence, true, {"persistence", "depth"}},
        {"language", "The window's language: de (German, as without) or en (English).", {{"de", 0}, {"en", 1}},
            &StartOptions::english, true, {"languages", "english"}},
        {"format",
            "How the board sends its samples: pairs (a sample and the filler byte, or channel B's sample; as "
            "without), u8 (one byte a sample, the channels in turn), or 16-bit words a sample: u16le (low byte "
            "first), u16be (high byte first) or s16le (signed, low byte first); text (lines of numbers as a sketch "
            "prints them, in their own unit, the picture's span following them) or auto (text lines or pairs, as "
            "the bytes show). See --bits, --frame and --checksum.",
            {{"pairs", int(WireFormat::Pairs)}, {"u8", int(WireFormat::U8)}, {"u16le", int(WireFormat::U16le)},
                {"u16be", int(WireFormat::U16be)}, {"s16le", int(WireFormat::S16le)}, {"text", int(WireFormat::Text)},
                {"auto", int(WireFormat::Auto)}},
            &StartOptions::format, true, {"wireFormat", "format"}},
        {"bits",
            "A word's significant bits, its full scale (the picture's span, 0 to 4095 at 12): 10, 12 or 16 (as "
            "without).",
            {{"10", 10}, {"12", 12}, {"16", 16}}, &StartOptions::bits, true, {"wireFormat", "bits"}},
        {"checksum",
            "A check after each frame (with --frame, after its sync word and samples): none (as without), sum8 (the "
            "samples' bytes added), xor8, crc8 (polynomial 0x07, from 0) or crc16 (MODBUS, low byte first). A frame "
            "that fails it is dropped and counted.",
            {{"none", int(Checksum::None)}, {"sum8", int(Checksum::Sum8)}, {"xor8", int(Checksum::Xor8)},
                {"crc8", int(Checksum::Crc8)}, {"crc16", int(Checksum::Crc16)}},
            &StartOptions::checksum, true, {"wireFormat", "checksum"}},
        {"replay-speed", "max: play the recording as fast as it is taken, not at its rate.", {{"max", 1}},
            &StartOptions::replayFastest, false, {"playback", "fastest"}},
    };
    return choices;
}

const std::vector<PairOption>& pairOptions()
{
    // Both values of a pair share one range. Sample positions run from 0 up to the largest int,
    // while levels may be negative, as signed words are. The text after the bounds words the
    // expected input, so it has to follow when the bounds of level-cursors change.
    static const std::vector<PairOption> pairs = {
        {"cursors", "Cursors A and B on, at these sample positions of the sweep.", 0, std::numeric_limits<int>::max(),
            "two sample positions A,B", &StartOptions::cursors, {"cursorPlaces", "placed"}},
        // In the counts of the data format's span, as --level.
        {"level-cursors",
            "Level cursors A and B on, at these levels in the samples' counts (0 to 255 of a byte; -32768 to 65535 "
            "with --format).",
            -32768, 65535, "two levels A,B from -32768 to 65535", &StartOptions::levelCursors,
            {"cursorPlaces", "levelsPlaced"}},
    };
    return pairs;
}

// Expects the port, the splitter, the chart, the level slider, the Start button and the port list
// to exist already, since it dereferences or connects them. Within it a feature must be made
// before it is dereferenced for another; moving a line up can turn a valid reference into one made
// from a null pointer. Lambdas that capture this are freer, since they read the member when
// called.
void MainWindow::createFeatures(QWidget* client)
{
    // Made first because many of the features below connect their changed signal to it, and some
    // take it as an argument.
    m_statusLine = new StatusLine(
        *statusBar(), *m_serialPort, *m_packetSplitter, m_sweepEngine, m_shownSweep, m_sampleRate, m_volts);
    // Local to this function. The features are handed its groups while they are built, so it has
    // to stand before the first feature that adds to the menu.
    const ExtrasMenu extras(*menuBar());
    // A byte skipped shifts what is cut by count: the wire format's frames, else the pairs.
    const auto skipByte = [this] {
        // The port is asked first, and the splitter skips only when the port answers false.
        // Letting both skip would drop two bytes for one request and leave the cut as far out as
        // before in a stream of pairs.
        if (!m_serialPort->skipNextWireByte())
            m_packetSplitter->skipNextByte();
    };
    m_captureTools
        = new CaptureTools(extras, m_sweepEngine, skipByte, *m_chart, m_shownSweep, m_volts, m_errors.sink());
    m_triggerSettings = new TriggerSettings(*extras.trigger, m_sweepEngine, *m_levelSlider, m_volts);
    connect(m_triggerSettings, &TriggerSettings::changed, m_statusLine, &StatusLine::refresh);
    // Precedes its menu, the automatic setting and XY, which all take it or its menu by reference.
    m_timeBase = new TimeBase(this, m_sweepEngine, *m_chart, m_shownSweep, m_sampleRate, m_volts);
    m_timeBase->listenTo(m_serialPort.get());
    m_timeBaseMenu = new TimeBaseMenu(*extras.timeBase, *m_timeBase);
    // Works through four other features, so it can only be made once the status line, the capture
    // tools and the time base menu exist.
    m_autoSet = new AutoSetItem(*extras.menu, *m_statusLine, *m_levelSlider, *m_captureTools, *m_timeBaseMenu);
    // The rate is shown when the axis is in time or a board rate is set; either is enough. With
    // neither, the status line is told false and the rate goes away again.
    connect(m_timeBase, &TimeBase::changed, m_statusLine,
        [this] { m_statusLine->setShowsSampleRate(m_timeBase->timeAxis() || m_timeBase->boardRate()); });
    // The way back: the connection above tells the status line whether to show a rate, this one
    // tells the time base that the rate itself changed.
    connect(m_statusLine, &StatusLine::sampleRateChanged, m_timeBase, &TimeBase::sampleRateChanged);
    m_portHint = new PortHint(*m_portList, *m_serialPort, this);
    connect(m_portHint, &PortHint::changed, this, &MainWindow::showPortNotice);
    m_displayAids = new DisplayAids(*extras.display, *m_chart, m_volts);
    connect(m_levelSlider, &StepSlider::valueChanged, m_displayAids, &DisplayAids::levelMoved);
    m_cursors = new Cursors(*extras.display, *m_chart, m_sweepEngine, m_shownSweep, m_sampleRate, m_volts);
    connect(m_cursors, &Cursors::changed, m_statusLine, &StatusLine::refresh);
    // No member keeps it because nothing later in the wiring speaks to it. The measurement gate
    // and the file drop below are made in the same way.
    new ZoomFrame(*extras.display, *m_chart);
    // Sweeps during which the driver lost bytes are left out of what is counted.
    const auto lossy = [this] { return m_statusLine->newSweepIsLossy(); };
    m_measurements = new MeasurementsWindow(*extras.measure, *this, m_sampleRate, m_volts, lossy);
    // Gets no loss test, unlike the measurements, histogram and trend windows: those gather
    // figures over many sweeps, which one damaged sweep would distort, while the spectrum is of
    // the sweep shown.
    m_spectrum = new FftWindow(*extras.measure, *this, m_shownSweep, m_sampleRate, m_volts);
    auto* histogram = new HistogramWindow(*extras.measure, *this, m_shownSweep, m_sampleRate, m_volts, lossy);
    auto* trend = new TrendWindow(*extras.measure, *this, m_sampleRate, m_volts, lossy, m_errors.sink());
    // Since Start, as Messungen's statistics.
    connect(m_startButton, &QPushButton::clicked, histogram, &HistogramWindow::reset);
    // The two windows are locals, not members, so their connections have to be made inside this
    // function: here for Start and further down for the sweeps shown.
    connect(m_startButton, &QPushButton::clicked, trend, &TrendWindow::reset);
    new MeasurementGate(*extras.measure, *m_cursors, *m_measurements);
    // Gets stop() as a callback, so the test can end the acquisition itself when a sweep fails,
    // without knowing the window.
    m_maskTest = new MaskTest(
        *extras.measure, *m_chart, m_shownSweep, m_volts, [this] { stop(); }, m_errors.sink());
    connect(m_maskTest, &MaskTest::changed, m_statusLine, &StatusLine::refresh);
    m_rememberItem = new RememberItem(*extras.connection);
    // Is given reopen() and not start(), because reopen() reports by its result whether the port
    // is open and so tells whether an attempt succeeded. The second callback lets it enter a port
    // name as a user would.
    m_reconnect = new Reconnect(
        *extras.connection, *m_serialPort, [this] { return reopen(); },
        [this](const QString& port) { enterPort(port); });
    connect(m_reconnect, &Reconnect::waitingChanged, this, &MainWindow::showPortNotice);
    m_stopHold = new StopHold(*extras.connection, *m_serialPort);
    // While holding, the port stays open and bytes go on arriving, so the time base is detached by
    // listening to nullptr; otherwise its rolling picture would keep moving after Stop. When the
    // hold ends it is given the port again.
    connect(m_stopHold, &StopHold::holdingChanged, this, [this](bool holding) {
        // Roll pictures freeze with the sweeps.
        m_timeBase->listenTo(holding ? nullptr : m_serialPort.get());
        m_statusLine->setHolding(holding);
    });
    connect(m_reconnect, &Reconnect::reconnected, this, [this] { m_errors.dismissSerialErrorBox(); });
    m_freeSize = new FreeSize(*extras.display, *this, *client, *m_chart, *m_levelSlider);
    // The condition tells when looking back is allowed: nothing is coming in, or the picture
    // stands still. With the port closed but a file playing, the first part is false, so the
    // engine or the stop hold must be holding. m_playback is still null at this point, so the
    // condition must not be asked with the port closed until the playback has been made further
    // down.
    m_history = new HistoryBrowser(*extras.historyAndRecording, m_shownSweep, [this] {
        return (!m_serialPort->isOpen() && !m_playback->isPlaying()) || m_sweepEngine.isHeld() || m_stopHold->holds();
    });
    // The presenter does not exist yet either; the inner lambda reads m_presenter when a sweep is
    // chosen. guard() sends an error raised while showing it to the error box.
    connect(m_history, &HistoryBrowser::sweepChosen, this,
        [this] { guard([this] { m_presenter->present(SweepPresenter::Source::History); }); });
    // Comes before the dark scheme and XY, which both take it by reference.
    m_persistence = new Persistence(*extras.display, *m_chart, m_sweepEngine, m_volts);
    m_darkScheme = new DarkScheme(*extras.display, *m_chart, *m_persistence);
    connect(m_darkScheme, &DarkScheme::applied, m_statusLine,
        [this](const ColorScheme& scheme) { m_statusLine->setColourB(QColor::fromRgb(scheme.traceB)); });
    m_channels = new Channels(*extras.channels, *extras.trigger, m_sweepEngine, *m_chart, m_volts);
    connect(m_channels, &Channels::changed, m_statusLine, &StatusLine::refresh);
    // A binary frame carries the channels the window takes, as many as its format holds.
    auto* wireFormat = new WireFormatChoice(*extras.connection, *m_serialPort);
    // Channels and wire format inform each other: the count goes to the format here, and the
    // format's limit comes back below. If either setter emitted changed for a value it already
    // had, the two would call each other without end.
    connect(m_channels, &Channels::changed, wireFormat,
        [this, wireFormat] { wireFormat->setChannels(m_channels->count()); });
    // Sets the limit once by hand, because the signal connected next reports later changes, not
    // the format already in force.
    m_channels->setMostChannels(wireFormat->mostChannels());
    connect(wireFormat, &WireFormatChoice::changed, m_channels,
        [this, wireFormat] { m_channels->setMostChannels(wireFormat->mostChannels()); });
    m_xyMode = new XyMode(*extras.channels, *m_channels, *m_timeBase, *m_persistence);
    m_mathTrace = new MathTrace(*extras.channels, *m_chart, m_shownSweep, m_sampleRate, m_volts);
    connect(m_mathTrace, &MathTrace::changed, m_statusLine, &StatusLine::refresh);
    // The measurements are told of each new choice, whereas the capture tools are given a function
    // further down and ask for the choice when they need it.
    connect(
        m_mathTrace, &MathTrace::changed, m_measurements, [this] { m_measurements->setMath(m_mathTrace->choice()); });
    connect(m_displayAids, &DisplayAids::changed, this, &MainWindow::followVolts);
    connect(m_channels, &Channels::voltsChanged, this, &MainWindow::followVolts);
    // Has to follow the connections between channels and wire format above. Qt calls directly
    // connected slots in the order they were connected, so on a new format the channel limit is
    // adjusted before the splitter, the span and the extra channels are.
    createTextLines(*wireFormat);
    m_languageMenu = new LanguageMenu(*extras.display);
    connect(m_languageMenu, &LanguageMenu::chosen, m_statusLine, &StatusLine::flash);
    m_recorder = new Recorder(*extras.historyAndRecording, *m_serialPort, m_sweepEngine, m_sampleRate, m_errors.sink());
    connect(m_recorder, &Recorder::changed, m_statusLine, &StatusLine::refresh);
    connect(m_recorder, &Recorder::told, m_statusLine, &StatusLine::flash);
    // A function, not a number, because the count of extra channels changes with the format, the
    // text lines and the channel choice.
    m_recorder->setMoreChannels([this] { return m_extraChannels.count(); });
    m_playback = new Playback(
        *extras.historyAndRecording, {m_packetSplitter.get(), m_statusLine, m_timeBase}, m_sampleRate, m_errors.sink());
    // Asked when needed, so the answer fits the format then in force. std::nullopt stands for
    // packets that are not wide; otherwise the span goes along with the layout, since the counts
    // mean little without the range they belong to.
    m_playback->setWidePackets([this]() -> std::optional<Playback::WidePackets> {
        if (!m_serialPort->packetLayout().wide())
            return std::nullopt;
        return Playback::WidePackets {m_volts.span(), m_serialPort->packetLayout()};
    });
    // leavePort() runs inside guard() because closing the port and starting afresh may raise an
    // error, which then reaches the error box and does not escape through the signal.
    connect(m_playback, &Playback::loaded, this, [this] { guard([this] { leavePort(); }); });
    // Extra channels come first: a recording of float values may hold more channels than the text
    // lines brought, and takeExtraChannels() takes the larger of the two. The port box and the
    // notice follow.
    connect(m_playback, &Playback::changed, this, [this] {
        takeExtraChannels();
        showSource();
        showPortNotice();
        m_timeBase->sampleRateChanged(); // a recording's rate came or went
    });
    // Who hears of the sweep shown.
    m_presenter = new SweepPresenter(this, m_sweepEngine, *m_chart, m_shownSweep, m_sampleRate);
    // Gives the presenter a step that adds the channels beyond A and B to a sweep, which the
    // engine keeps apart from its own two.
    m_presenter->setCompletion([this](Sweep& sweep) { m_extraChannels.fill(sweep); });
    m_averaging = new Averaging(*extras.trigger, *m_presenter);
    connect(m_averaging, &Averaging::changed, m_statusLine, &StatusLine::refresh);
    connect(m_startButton, &QPushButton::clicked, m_averaging, &Averaging::restart);
    connect(m_timeBase, &TimeBase::rolled, m_presenter, [this] { m_presenter->present(SweepPresenter::Source::Roll); });
    connect(
        m_timeBase, &TimeBase::filling, m_presenter, [this] { m_presenter->present(SweepPresenter::Source::Filling); });
    // The connections from here on fix the order in which a sweep is handed round, since Qt runs
    // direct slots in connection order. Measurements, histogram and trend come before the status
    // line, so a loss test they make in their slots is answered before the status line has taken
    // the sweep in.
    connect(m_presenter, &SweepPresenter::shown, m_measurements, &MeasurementsWindow::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_spectrum, &FftWindow::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_maskTest, &MaskTest::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, histogram, &HistogramWindow::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, trend, &TrendWindow::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_history, &HistoryBrowser::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_persistence, &Persistence::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_mathTrace, &MathTrace::sweepShown);
    // Stands after the mask test, the history and the math trace, whose texts the readout row
    // collects. Connected earlier, the row could show their texts for the sweep before.
    connect(m_presenter, &SweepPresenter::shown, m_statusLine, &StatusLine::sweepShown);
    connect(m_presenter, &SweepPresenter::shown, m_timeBase, [this] { m_timeBase->sweepShown(); });
    new FileDrop(*this, [this](const QString& path) { replay(path); });
    // These links are set after construction because the capture tools are made near the start,
    // before the math trace and the picture's readouts exist. The address stays valid as long as
    // the window, whose member the rate is.
    m_captureTools->setSampleRate(&m_sampleRate);
    m_captureTools->setMath([this] { return m_mathTrace->choice(); });
    m_readoutPicture = new ReadoutPicture(*extras.file, *m_statusLine, m_sweepEngine);
    m_references = new ReferenceTraces(*extras.display, *m_chart, m_shownSweep, m_errors.sink());
    // Hands over a pointer to samples that belong to the reference traces, so it holds only while
    // that reference does. Each change therefore sends the newest one anew, and when none is left
    // a null pointer, an empty name and no rate.
    connect(m_references, &ReferenceTraces::changed, m_measurements, [this] {
        const ScopeChart::Reference* newest = m_references->newest();
        m_measurements->setReference(newest ? &newest->samples : nullptr,
            newest ? m_references->shortName(*newest) : QString(), newest ? newest->samplesPerSecond : std::nullopt);
    });
    m_captureTools->setPictureLines([this] { return m_readoutPicture->lines(); });
    // Made this late because its first argument refers to features from the whole function, the
    // automatic setting, mask test and averaging among them. Its last callback tells whether data
    // is being taken: a port kept open by a stop hold does not count, a file playing does, even
    // with the port closed.
    m_remoteControl = new RemoteControl(*extras.connection,
        {m_sweepEngine, m_shownSweep, m_sampleRate, m_volts, *m_captureTools, *m_timeBaseMenu, *m_autoSet,
            *m_statusLine, *m_maskTest, *m_averaging, m_extraChannels},
        {[this] { start(); }, [this] { stop(); }, [this](int level) { enterTriggerLevel(level); },
            [this] { return (m_serialPort->isOpen() && !m_stopHold->holds()) || m_playback->isPlaying(); }},
        m_errors.sink());
    connect(m_presenter, &SweepPresenter::shown, m_remoteControl, &RemoteControl::sweepShown);
    // The readout row: what is looked back at, the recording, the cursors.
    m_statusLine->setReadout([this] {
        // Built anew each time the row is asked for. Empty texts are left out before joining, so
        // no stray separators appear: with just a recorder text R and a cursor text K the row
        // reads "R  ·  K", and with nothing to tell it is empty.
        QStringList parts;
        // The further channels can be read only from a sweep, so the optional is tested before it
        // is dereferenced; after Clr this part is empty and drops out below.
        const QString more = m_shownSweep
            ? m_moreReadout.textOf(*m_shownSweep, m_volts.names(), m_volts.a(), m_sampleRate.of(m_shownSweep))
            : QString();
        for (const QString& part : {m_history->statusText(), m_recorder->statusText(), m_averaging->statusText(),
                 m_maskTest->statusText(), m_cursors->readout(), m_mathTrace->readout(), more})
            if (!part.isEmpty())
                parts << part;
        return parts.join(QStringLiteral("  \u00B7  "));
    });
    // Signals report later changes only, so the notice and the volt axis are brought up to date
    // once by hand.
    showPortNotice();
    m_timeBase->voltsChanged();
}

// The status line is refreshed last, because its readout row gathers texts from other features,
// the math trace among them, and would otherwise show volts of the old scale. applySpan() calls
// this too, as a new span changes what a count is worth.
void MainWindow::followVolts()
{
    m_timeBase->voltsChanged();
    m_channels->referenceVoltsChanged();
    m_mathTrace->voltsChanged();
    m_measurements->voltsChanged();
    m_statusLine->refresh();
}

// Three paths lead here. A new format passes followed as false and no level, so a changed span
// puts the level in its middle. Text lines that were fitted or widened pass true and a level of
// their own. If neither the span nor the unit differs, nothing is cleared and at most the level
// moves.
void MainWindow::applySpan(const SampleSpan& span, bool ownUnit, std::optional<double> level, bool followed)
{
    // A held picture stays as it is; the values come again after Start.
    if (followed && m_stopHold->holds())
        return;
    if (span != m_volts.span() || ownUnit != m_volts.a().ownUnit()) {
        // Comes before the rest of the block, because the features told below read their scale
        // from m_volts.
        m_volts.setSpan(span, ownUnit);
        // A recording's counts are of the span before. Followed values keep
        // their unit: the sweeps, the history and the statistics stay.
        m_recorder->stop();
        // With another format the old sweeps are counts of a different kind, so the playback, the
        // picture and the statistics are dropped. A followed span only widens or moves the view of
        // values in the same unit.
        if (!followed) {
            m_playback->close();
            clear();
            m_measurements->reset();
        }
        // The slider works in whole counts; int() drops the fraction, so 0.5 to 3.7 would give 0
        // to 3. The range is set before the level at the end, which may lie outside the old range.
        m_levelSlider->setRange(int(span.low), int(span.high()));
        // 10 of a byte's, and at least one count.
        m_levelSlider->setIncrement(std::max(1, int(span.counts * 10 / FullScaleBits)));
        // Applies inside this block only: with an unchanged span and no level given, the slider
        // keeps the user's setting.
        if (!level)
            level = span.middle();
        m_timeBase->spanChanged();
        m_persistence->spanChanged();
        followVolts();
    }
    // std::lround rounds to the nearest whole count, halves away from zero, so 127.5 becomes 128.
    if (level)
        m_levelSlider->setValue(int(std::lround(*level)));
}

// Called from createFeatures() once the channels, time base and measurements exist. The lambda
// below may capture wireFormat by reference because it names an object made with new, which does
// not end with either function.
void MainWindow::createTextLines(WireFormatChoice& wireFormat)
{
    m_textLines = new TextLinesFollower(this, *m_serialPort, m_volts);
    connect(m_channels, &Channels::changed, m_textLines, [this] { m_textLines->setChannels(m_channels->count()); });
    // Words are cut as words, text lines' values as floats, and the picture,
    // the level and every volt figure take their span.
    connect(&wireFormat, &WireFormatChoice::changed, this, [this, &wireFormat] {
        // The splitter takes the new packet length first, so that it is cutting by the new layout
        // before the picture and the scales change over.
        m_packetSplitter->setPacketSize(int(m_serialPort->packetLayout().packetBytes()));
        const bool follows = spanFollowsValues(wireFormat.settings());
        applySpan(spanOf(wireFormat.settings()), follows, std::nullopt, false);
        // Comes after applySpan(), so the format's own span is in place before values begin to
        // move it.
        m_textLines->setFollowing(follows);
        takeExtraChannels(); // the packets' channels may be others
    });
    // A level set within the values stays; one outside them would never trigger.
    connect(m_textLines, &TextLinesFollower::fitted, this,
        [this](const SampleSpan& span, const TextLinesFollower::ChannelExtremes& extremes) {
            // The level is judged against the channel the trigger tests, not the whole span. If
            // that channel runs from 10 to 50, a level of 30 stays and one of 200 goes to
            // source.middle(), even if another channel reaches 200.
            const TextLinesFollower::Extremes& source = extremes.at(m_sweepEngine.triggerChannel());
            // Read before applySpan() changes the slider's range.
            const double level = m_levelSlider->value();
            applySpan(span, true, source.holds(level) ? level : source.middle(), true);
        });
    // A widened span passes the slider's present value, since without a level applySpan() would
    // move the trigger to the new middle.
    connect(m_textLines, &TextLinesFollower::widened, this,
        [this](const SampleSpan& span) { applySpan(span, true, m_levelSlider->value(), true); });
    connect(m_textLines, &TextLinesFollower::namesChanged, this, [this] {
        // The names go into m_volts first, since the chart is given them from there and the
        // readout row reads them there too. The status line is refreshed after the others have
        // taken them.
        m_volts.setNames(m_textLines->names());
        m_chart->setChannelNames(m_volts.names());
        m_timeBase->namesChanged();
        m_measurements->namesChanged();
        takeExtraChannels();
        m_statusLine->refresh();
    });
    // Connected after the wire format and the text lines' follower, which are thus told a new
    // channel count before takeExtraChannels() reads the layout.
    connect(m_channels, &Channels::changed, this, &MainWindow::takeExtraChannels);
}

// Works out three counts: those the stream brings, those kept beside A and B, and those left
// unshown. It can be run at any change, since it reads the present state and adds nothing up. With
// a float layout it dereferences the playback, so it needs createFeatures() to have made it by
// then.
void MainWindow::takeExtraChannels()
{
    // Beside A and B both: a binary frame's further channels, or text lines',
    // as many as they bring or as a recording played holds.
    const PacketLayout& layout = m_serialPort->packetLayout();
    const std::size_t packetChannels = layout.channels;
    // For text lines the layout tells how many values a packet has room for, not how many the
    // lines hold, so the count comes from the follower or the recording. A binary layout of one or
    // two channels counts as 0, as there is nothing beyond A and B.
    const std::size_t brought = layout.isFloat ? std::max(m_textLines->brought(), std::size_t(m_playback->channels()))
                                               : (packetChannels > 2 ? packetChannels : 0);
    // With two channels on, a binary frame of 5 gives 5 - 2 = 3 extra. Text lines of 6 values in
    // packets of 4 give min(6, 4) - 2 = 2. With one channel on there are none, whatever the stream
    // brings.
    const std::size_t extra = m_sweepEngine.twoChannels() && brought > 2 ? std::min(brought, packetChannels) - 2 : 0;
    // This runs on several signals, many of which leave the count as it was; setCount() is then
    // not called.
    if (extra != m_extraChannels.count())
        m_extraChannels.setCount(extra);
    // Shown: A, B and those beside them, or A alone.
    const std::size_t shown = m_sweepEngine.twoChannels() ? 2 + extra : 1;
    // For the 6 values in packets of 4, shown is 4 and 2 are reported; with channel A alone, 5.
    // The comparison comes first because the counts are unsigned and a negative difference would
    // wrap to a huge number.
    m_statusLine->setUnshownChannels(int(brought > shown ? brought - shown : 0));
}
