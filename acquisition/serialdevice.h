#pragma once
// The operations the port needs of the operating system's serial device. Each
// returns 0 on success or the system error code (errno, or GetLastError() on
// Windows) of the failed call. One implementation per OS; the port itself is
// OS-neutral.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class WakeEvent;

struct ModemLines {
    bool cts = false;
    bool dsr = false;
    bool rlsd = false;
};

// What the driver counts of bytes lost or damaged on the line since it opened.
struct LineErrorCounters {
    std::uint64_t overrun = 0; // the UART's receive FIFO overflowed
    std::uint64_t bufferOverrun = 0; // the driver's buffer overflowed
    std::uint64_t frame = 0; // a byte without its stop bit
    std::uint64_t parity = 0;
};

// What ended a wait for received bytes.
struct WaitResult {
    bool stopped = false; // the stop event was set; it wins over waiting bytes
    int error = 0; // the wait failed, the device has most likely gone: do not wait again
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Opens the device exclusively, for reading and writing without blocking.
    virtual int open(const std::string& path) = 0;
    virtual int setupQueues(int inputSize, int outputSize) = 0;
    // Raw 8N1 at the given rate, no flow control, DTR and RTS off.
    virtual int applySettings(std::int32_t baudRate) = 0;
    // Reads return at once with what has arrived.
    virtual int setTimeouts() = 0;
    virtual int modemStatus(ModemLines& lines) = 0;
    // Aborts pending transfers; queued received bytes stay.
    virtual int abortTransfers() = 0;
    // Discards the driver's receive and transmit queues.
    virtual int discardQueues() = 0;
    virtual int queuedBytes(std::size_t& count) = 0;
    virtual int read(std::uint8_t* buffer, std::size_t size, std::size_t& got) = 0;
    // The driver's error counters; ENOTTY or EINVAL from a device that keeps none.
    virtual int lineErrors(LineErrorCounters& counters) = 0;
    virtual void close() = 0;
    // Receive thread: waits until bytes have arrived, the stop event is set or
    // the device fails. Runs beside the GUI thread's calls on the open device.
    virtual WaitResult waitForBytes(const WakeEvent& stop) = 0;
};

// The system's serial ports and, for tcp:// and rfc2217:// names, the ports
// on the network.
std::unique_ptr<SerialDevice> makeSystemSerialDevice();
// The system's serial ports alone.
std::unique_ptr<SerialDevice> makeLocalSerialDevice();

// What a system error code of the device means, as far as the port can tell.
enum class DeviceError {
    Other,
    NoSuchDevice,
    AccessDenied,
    Busy, // another program has the device
    NotSerial, // the name leads to something that is no serial port
    Gone, // the device has gone (an adapter pulled out)
    Refused, // the driver refused a setting
    // A port on the network:
    ConnectionRefused, // nothing listens at the host's port
    UnknownHost,
    NoRoute,
    TimedOut, // no answer within the connect's limit
    ComPortUnanswered, // an RFC 2217 peer sends data but does not answer the COM port option
};
DeviceError classifyDeviceError(int error);

// The code of a failed open when a port name leads to no device at all.
extern const int NoSuchDeviceError;
// The codes of what is no serial port, and of a setting refused.
extern const int NotSerialError;
extern const int RefusedSettingError;
