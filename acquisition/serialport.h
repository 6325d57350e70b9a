#pragma once
// The serial port: opens the named device with fixed raw 8N1 settings at
// baudRate(), runs one receive thread per open period, and hands every
// received block, on the GUI thread, to its listeners. Every failure is raised
// as SerialError on the GUI thread.
#include "acquisition/serialdevice.h"
#include "acquisition/serialerror.h"
#include "base/guard.h"
#include "base/streamformat.h"

#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FramesToPairs;
class Handover;
class PortListener;
struct WireSettings;
class ReceiveThread;
class WakeNotifier;

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(std::unique_ptr<SerialDevice> device = makeSystemSerialDevice());
    // Closes the port if it is open.
    ~SerialPort() override;

    // Queue sizes asked of the driver.
    static constexpr int InputQueueSize = 1024;
    static constexpr int OutputQueueSize = 1024;

    // Where errors of the hand-over go: it runs from the event loop, outside any handler.
    void setErrorSink(ErrorSink sink) { m_errorSink = std::move(sink); }

    bool isOpen() const { return m_open; }
    // true opens, false closes; the current state does nothing.
    void setOpen(bool open);
    void open() { setOpen(true); }
    void close() { setOpen(false); }

    std::int32_t baudRate() const { return m_baudRate; }
    // Applied to the open device at once; otherwise at the next connect.
    void setBaudRate(std::int32_t value);

    // "Com" and the port box's text; resolved to a device path at each open.
    const std::string& portName() const { return m_portName; }
    // The device path of the open connection, or of the latest attempt to open one.
    const std::string& devicePath() const { return m_devicePath; }
    // A different name while open reconnects, unless it names the open device.
    void setPortName(const std::string& newName);

    // The driver's line error counters while open; nothing from a device that
    // keeps none (asked once per open period) or while closed.
    std::optional<LineErrorCounters> lineErrors();

    // How long the device was silent before the block being handed to the
    // listeners (the waits for its hand-overs together), for the rate over
    // the time a stream flows.
    std::chrono::nanoseconds silenceBeforeBlock() const { return m_silenceBeforeBlock; }
    // When the read of that block completed: its last byte had come by then.
    std::chrono::steady_clock::time_point blockReadAt() const { return m_blockReadAt; }

    // The pace of the frames that show the stream, or none while nobody
    // watches them (the window is minimized or unmapped). A steady stream is
    // handed over at most a frame apart (never more than
    // UnwatchedGatherSeconds), so that a frame's paint can ride on a
    // hand-over's wake-up; unwatched, in gatherings of UnwatchedGatherSeconds,
    // so it wakes the program less often.
    static constexpr double FrameSeconds = 0.015; // before any frame pace is known
    static constexpr double UnwatchedGatherSeconds = 0.1;
    void setFramePace(std::optional<double> seconds)
    {
        m_gatherSeconds = std::min(seconds.value_or(UnwatchedGatherSeconds), UnwatchedGatherSeconds);
    }

    // The wire format: the two-byte packets, handed on as read (the
    // default), or another that FramesToPairs::fits(), whose frames the
    // listeners get as those packets. Takes effect at the next block.
    void setWireSettings(const WireSettings& settings);
    // The frames the wire format's decoders dropped (a bad check, a lost
    // byte) since the port was made; none with the two-byte packets.
    std::uint64_t droppedFrames() const;
    // The text lines that were not numbers, counted so too.
    std::uint64_t skippedLines() const;
    // Each channel's label, as the wire format's text lines name it; empty
    // where none did.
    std::vector<std::string> channelLabels() const;
    // With a wire format other than the packets, shifts its frames by one
    // byte and returns true; false with the packets, which the listeners cut.
    bool skipNextWireByte();
    // The bytes of the block being handed on as they came off the wire.
    std::size_t wireBytesOfBlock() const { return m_wireBytesOfBlock; }
    // That block filled most of the driver's queue: the rest of a burst is
    // right behind it, in the next hand-over.
    bool burstContinues() const;
    // How the packets handed on are laid out: bytes, a word format's words,
    // or text lines' floats.
    const PacketLayout& packetLayout() const { return m_packetLayout; }

    void addListener(PortListener* listener);
    void removeListener(PortListener* listener);

signals:
    // The open device has gone (an adapter pulled, a board reset): the port
    // has closed, and its error is about to be raised.
    void deviceLost();

private:
    void connectDevice();
    // mustClose: a refused abort does not keep the port open (it is being
    // destroyed, or its device has gone).
    void disconnectDevice(bool mustClose);
    void startReceiving();
    void stopReceiving();
    void serveHandover();
    // Raises the error with what the port was doing.
    [[noreturn]] void fail(SerialError::Kind kind, int error);
    [[noreturn]] void receiveFailed(SerialError::Kind kind, int error, bool deviceGone);
    void notifyConnection(bool open);

    std::unique_ptr<SerialDevice> m_device;
    std::unique_ptr<Handover> m_handover;
    std::unique_ptr<ReceiveThread> m_thread;
    std::atomic<double> m_gatherSeconds {FrameSeconds};
    WakeNotifier* m_notifier = nullptr;

    bool m_open = false;
    bool m_countersRefused = false;
    bool m_disconnecting = false;
    bool m_connecting = false;
    int m_servingHandover = 0;
    std::string m_portName = "COM3";
    std::string m_devicePath;
    std::int32_t m_baudRate = 9600;
    std::vector<PortListener*> m_listeners;
    ErrorSink m_errorSink;
    std::vector<std::uint8_t> m_readBuffer;
    std::unique_ptr<FramesToPairs> m_translation; // none: the packets as read
    std::uint64_t m_droppedBefore = 0; // by the formats chosen before
    std::uint64_t m_skippedBefore = 0;
    std::size_t m_wireBytesOfBlock = 0;
    PacketLayout m_packetLayout;
    std::chrono::nanoseconds m_silenceBeforeBlock {0};
    std::chrono::steady_clock::time_point m_blockReadAt;
    std::chrono::nanoseconds m_silenceGathered {0}; // of hand-overs that brought no bytes yet
};
