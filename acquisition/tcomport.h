#pragma once
// The serial port: opens the named device with fixed raw 8N1 settings at
// CustomBaudRate, runs one receive thread per open period, and hands every
// received block, on the GUI thread, to its links. Every failure is raised as
// EComPort on the GUI thread.
#include "serialdevice.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class TComExceptions;
class Handover;
class QSocketNotifier;
class TComLink;
class TComThread;

class TComPort : public QObject {
public:
    explicit TComPort(std::unique_ptr<SerialDevice> device = makeSystemSerialDevice());
    // Closes the port if it is open.
    ~TComPort() override;

    static constexpr int InputSize = 1024;
    static constexpr int OutputSize = 1024;

    bool Connected() const { return connected; }
    // true opens (connect), false closes (disconnect); the current value does nothing.
    void SetConnected(bool value);
    void Close() { SetConnected(false); }

    std::int32_t CustomBaudRate() const { return baudRate; }
    // Applied to the open device at once; otherwise at the next connect.
    void SetCustomBaudRate(std::int32_t value);

    const std::string& Port() const { return port; }
    // A different name while open reconnects, unless it names the open device.
    void SetPort(const std::string& name);

    void RegisterLink(TComLink* link);
    void UnregisterLink(TComLink* link);

private:
    void connectDevice();
    void disconnectDevice(bool closingForGood);
    void startReceiving();
    void stopReceiving();
    void serveHandover();
    [[noreturn]] void receiveFailed(TComExceptions kind, int error, bool deviceGone);
    void notifyConnection(bool open);

    std::unique_ptr<SerialDevice> device;
    std::unique_ptr<Handover> handover;
    std::unique_ptr<TComThread> thread;
    QSocketNotifier* notifier = nullptr;

    bool connected = false;
    bool disconnecting = false;
    int servingHandover = 0;
    std::string port = "COM3";
    std::string openPath;
    std::int32_t baudRate = 9600;
    std::vector<TComLink*> links;
    std::vector<std::uint8_t> readBuffer;
};
