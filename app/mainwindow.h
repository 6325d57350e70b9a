#pragma once
// The main window: the chart, the trigger slider, the port and rate boxes,
// Start, Stop and Clr, the lamp and the menu. It owns the port, the packet
// splitter, the sweep engine and the sweep shown, and wires them to its
// controls; it listens to the port for the lamp.
#include "acquisition/portlistener.h"
#include "scope/extrachannels.h"
#include "scope/morechannelsreadout.h"
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/sweepengine.h"
#include "scope/voltscales.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class AutoSetItem;
class WavWriter;
class Averaging;
class CaptureTools;
class Channels;
class XyMode;
class MathTrace;
class DarkScheme;
class LanguageMenu;
class Cursors;
class DisplayAids;
class ErrorReporter;
class MaskTest;
class MeasurementsWindow;
class FreeSize;
class HistoryBrowser;
class Persistence;
class Playback;
class Recorder;
class PacketSplitter;
class PortHint;
class PortList;
class PortLamp;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class ReadoutPicture;
class Reconnect;
class ReferenceTraces;
class RemoteControl;
class ScopeChart;
class RememberItem;
class FftWindow;
class SerialPort;
class StatusLine;
class StopHold;
class StepSlider;
class SweepPresenter;
class TextLinesFollower;
class WireFormatChoice;
class TimeBase;
class TimeBaseMenu;
class TriggerSettings;

class MainWindow : public QMainWindow, public PortListener {
    Q_OBJECT
public:
    explicit MainWindow(const ErrorReporter& errors, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The information text, with its CR LF line breaks.
    static const char* const InfoText;

    // What "Ende" does: close the port and end the event loop.
    void endProgram();
    // What the user does by typing into a box and leaving it, and by pressing Start.
    void enterPort(const QString& text);
    void enterBaudRate(const QString& text);
    void pressStart();
    // Recording to a file and playing one back, as from the menu; an error goes to the error box.
    void recordTo(const QString& path);
    void replay(const QString& path);
    // A file as the next reference trace; a failure is reported as the others.
    void loadReference(const QString& path);
    // As the slider does when moved.
    void enterTriggerLevel(int level);
    // The port box's text (as the user left it, while a file plays) and the slider's level.
    QString portText() const;
    int triggerLevel() const;

    // The splitter's packet handler: a packet's first value (and with two
    // channels its second), bytes or a word format's words as the port lays
    // them out, into the recording and the engine.
    void handlePacket(std::string_view packet);
    // Every channel of a packet into a recording of more than two.
    void recordAll(std::string_view packet, const PacketLayout& layout, WavWriter& recording);
    // One packet's values into a recording under way: bytes, or 16-bit PCM.
    template <class Value>
    void record(Value a, Value b);
    // One packet's values, a byte's or a word's, into the engine; inlined
    // into the handler, whose every packet would otherwise pay a call.
    template <class Value>
    [[gnu::always_inline]] inline void step(Value a, Value b);
    // Two channels' values, the trigger testing a channel beside them, whose value trigger is.
    void stepOn(Sample a, Sample b, Sample trigger);
    // The sweep the engine ended, shown.
    void takeEndedSweep();

    SerialPort& serialPort() { return *m_serialPort; }
    PacketSplitter& packetSplitter() { return *m_packetSplitter; }
    const SweepEngine& sweepEngine() const { return m_sweepEngine; }
    // The latest finished sweep, until Clr.
    const std::optional<Sweep>& shownSweep() const { return m_shownSweep; }
    CaptureTools& captureTools() { return *m_captureTools; }
    TriggerSettings& triggerSettings() { return *m_triggerSettings; }
    TimeBaseMenu& timeBaseMenu() { return *m_timeBaseMenu; }
    DisplayAids& displayAids() { return *m_displayAids; }
    RememberItem& rememberItem() { return *m_rememberItem; }
    Reconnect& reconnect() { return *m_reconnect; }
    FreeSize& freeSize() { return *m_freeSize; }
    StopHold& stopHold() { return *m_stopHold; }
    DarkScheme& darkScheme() { return *m_darkScheme; }
    Channels& channels() { return *m_channels; }
    StatusLine& statusLine() { return *m_statusLine; }
    XyMode& xyMode() { return *m_xyMode; }
    MathTrace& mathTrace() { return *m_mathTrace; }
    LanguageMenu& languageMenu() { return *m_languageMenu; }
    MeasurementsWindow& measurements() { return *m_measurements; }
    FftWindow& spectrum() { return *m_spectrum; }
    Cursors& cursors() { return *m_cursors; }
    ReadoutPicture& readoutPicture() { return *m_readoutPicture; }
    ReferenceTraces& references() { return *m_references; }
    RemoteControl& remoteControl() { return *m_remoteControl; }
    HistoryBrowser& historyBrowser() { return *m_history; }
    Persistence& persistence() { return *m_persistence; }
    Recorder& recorder() { return *m_recorder; }
    Playback& playback() { return *m_playback; }

    // Lights the lamp, and shows it before the connect or disconnect goes on.
    void connectionChanged(bool open) override;
    // The first listener of each block, so the chart knows whether the rest
    // of a burst follows before the block's sweeps ask it for a frame.
    void bytesReceived(const std::uint8_t* data, std::size_t size) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's own controls as designed, then the features beside them (mainwindowfeatures.cpp).
    void createControls(QWidget* client);
    void createFeatures(QWidget* client);
    // The data format's span and the text lines' follower of values and names.
    void createTextLines(WireFormatChoice& wireFormat);
    void wireEvents();
    // Runs a handler; an error it raises goes to the error box.
    void guard(const std::function<void()>& handler);

    void prepare();
    void quit();
    void start();
    void stop();
    void clear();
    // Start's steps, quietly: true when the port is open.
    bool reopen();
    void showPortNotice();
    // The port box names the file played instead of the port.
    void showSource();
    // A recording was loaded: the port closes and the chart starts afresh.
    void leavePort();
    void applyTriggerLevel();
    // Either channel's reference changed: whatever reads volts follows.
    void followVolts();
    // The samples' span (another format's, or, followed, the one text lines'
    // values take) for the picture, the level and every figure; level: where
    // the trigger level goes, else the span's middle where the span changed.
    void applySpan(const SampleSpan& span, bool ownUnit, std::optional<double> level, bool followed);
    // The channels beyond A and B that the stream brings are kept beside the engine.
    void takeExtraChannels();
    void applyPortBox();
    void applyBaudBox();

    const ErrorReporter& m_errors;
    SweepEngine m_sweepEngine;
    std::optional<Sweep> m_shownSweep;
    SampleRate m_sampleRate;
    // Channel A's scale in volts, which "Referenzspannung" sets and every volt
    // figure reads.
    VoltScales m_volts;
    ExtraChannels m_extraChannels;
    MoreChannelsReadout m_moreReadout;
    std::unique_ptr<SerialPort> m_serialPort;
    std::unique_ptr<PacketSplitter> m_packetSplitter;
    ScopeChart* m_chart = nullptr;
    QPushButton* m_startButton = nullptr;
    QComboBox* m_portBox = nullptr;
    QString m_portTextKept; // the port box's own text while a file plays
    PortList* m_portList = nullptr;
    PortHint* m_portHint = nullptr;
    QComboBox* m_baudBox = nullptr;
    PortLamp* m_lamp = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QLabel* m_portCaption = nullptr;
    QLabel* m_baudCaption = nullptr;
    QLabel* m_infoLabel = nullptr;
    StepSlider* m_levelSlider = nullptr;
    QLabel* m_levelCaption = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_infoAction = nullptr;
    StatusLine* m_statusLine = nullptr;
    SweepPresenter* m_presenter = nullptr;
    CaptureTools* m_captureTools = nullptr;
    TriggerSettings* m_triggerSettings = nullptr;
    TimeBase* m_timeBase = nullptr;
    TimeBaseMenu* m_timeBaseMenu = nullptr;
    AutoSetItem* m_autoSet = nullptr;
    StopHold* m_stopHold = nullptr;
    DarkScheme* m_darkScheme = nullptr;
    Channels* m_channels = nullptr;
    ReadoutPicture* m_readoutPicture = nullptr;
    ReferenceTraces* m_references = nullptr;
    RemoteControl* m_remoteControl = nullptr;
    XyMode* m_xyMode = nullptr;
    MathTrace* m_mathTrace = nullptr;
    LanguageMenu* m_languageMenu = nullptr;
    DisplayAids* m_displayAids = nullptr;
    RememberItem* m_rememberItem = nullptr;
    Reconnect* m_reconnect = nullptr;
    FreeSize* m_freeSize = nullptr;
    MeasurementsWindow* m_measurements = nullptr;
    FftWindow* m_spectrum = nullptr;
    MaskTest* m_maskTest = nullptr;
    Averaging* m_averaging = nullptr;
    Cursors* m_cursors = nullptr;
    HistoryBrowser* m_history = nullptr;
    Persistence* m_persistence = nullptr;
    TextLinesFollower* m_textLines = nullptr;
    Recorder* m_recorder = nullptr;
    Playback* m_playback = nullptr;
};
