#pragma once
// The main window: the chart, the trigger slider, the port and rate boxes,
// Start, Stop and Clr, the lamp and the menu. It owns the port, the packet
// splitter, the sweep engine and the sweep shown, and wires them to its
// controls; it listens to the port for the lamp.
#include "acquisition/portlistener.h"
#include "scope/sweep.h"
#include "scope/sweepengine.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string_view>

class CaptureTools;
class ErrorReporter;
class PacketSplitter;
class PortLamp;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class ScopeChart;
class SerialPort;
class StatusLine;
class StepSlider;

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

    // The splitter's packet handler: one sample per packet, the second byte unread.
    void handlePacket(std::string_view packet);

    SerialPort& serialPort() { return *port; }
    PacketSplitter& packetSplitter() { return *splitter; }
    const SweepEngine& sweepEngine() const { return engine; }
    // The latest finished sweep, until Clr.
    const std::optional<Sweep>& sweepShown() const { return shownSweep; }
    CaptureTools& captureTools() { return *capture; }

    // Lights the lamp, and shows it before the connect or disconnect goes on.
    void connectionChanged(bool open) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls(QWidget* client);
    void setUpAxes();
    void wireEvents();
    // Runs a handler; an error it raises goes to the error box.
    template <class Handler>
    void guard(Handler&& handler);

    void prepare();
    void quit();
    void start();
    void stop();
    void clear();
    void applyTriggerLevel();
    void applyPortBox();
    void applyBaudBox();

    const ErrorReporter& errors;
    SweepEngine engine;
    std::optional<Sweep> shownSweep;
    std::unique_ptr<SerialPort> port;
    std::unique_ptr<PacketSplitter> splitter;
    ScopeChart* chart = nullptr;
    QPushButton* startButton = nullptr;
    QComboBox* portBox = nullptr;
    QComboBox* baudBox = nullptr;
    PortLamp* lamp = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* clearButton = nullptr;
    QLabel* portCaption = nullptr;
    QLabel* baudCaption = nullptr;
    QLabel* infoLabel = nullptr;
    StepSlider* levelSlider = nullptr;
    QLabel* levelCaption = nullptr;
    QAction* quitAction = nullptr;
    QAction* infoAction = nullptr;
    StatusLine* statusLine = nullptr;
    CaptureTools* capture = nullptr;
};
