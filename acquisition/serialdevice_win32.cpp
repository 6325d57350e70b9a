// The serial device on Windows: the Win32 communications functions on a
// device opened for overlapped I/O, waited on with WaitCommEvent.
#include "acquisition/serialdevice.h"

#include "acquisition/netsocket.h"
#include "acquisition/wakeevent.h"

#include <windows.h>

#include <chrono>
#include <initializer_list>
#include <winsock2.h> // before windows.h, for the network errors

const int NoSuchDeviceError = ERROR_FILE_NOT_FOUND;
const int NotSerialError = ERROR_NOT_SUPPORTED;
const int RefusedSettingError = ERROR_INVALID_PARAMETER;

DeviceError classifyDeviceError(int error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return DeviceError::NoSuchDevice;
    // Windows answers a second opener of a port with "access denied".
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY: return DeviceError::Busy;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED: return DeviceError::NotSerial;
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_OPERATION_ABORTED:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
    case WSAECONNRESET:
    case WSAECONNABORTED: return DeviceError::Gone;
    case ERROR_INVALID_PARAMETER: return DeviceError::Refused;
    case WSAECONNREFUSED: return DeviceError::ConnectionRefused;
    case WSAHOST_NOT_FOUND:
    case WSANO_DATA: return DeviceError::UnknownHost;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH: return DeviceError::NoRoute;
    case WSAETIMEDOUT: return DeviceError::TimedOut;
    case ComPortUnansweredError: return DeviceError::ComPortUnanswered;
    }
    return DeviceError::Other;
}

namespace {
int lastError()
{
    return static_cast<int>(::GetLastError());
}

int check(BOOL ok)
{
    return ok ? 0 : lastError();
}

// The error bits that ClearCommError reports, by the counter each one feeds.
struct LineErrorBit {
    DWORD bit;
    std::uint64_t LineErrorCounters::*counter;
};
constexpr LineErrorBit LineErrorBits[] = {
    {CE_RXOVER, &LineErrorCounters::bufferOverrun}, // the driver's receive queue overflowed
    {CE_OVERRUN, &LineErrorCounters::overrun}, // the UART's receive FIFO overflowed
    {CE_RXPARITY, &LineErrorCounters::parity},
    {CE_FRAME, &LineErrorCounters::frame},
};

class Win32SerialDevice final : public SerialDevice {
public:
    ~Win32SerialDevice() override { close(); }

    int open(const std::string& path) override
    {
        const HANDLE h = ::CreateFileA(
            path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return lastError();
        // A typed \\.\ path may name a disk or a pipe: only a communications
        // device is kept open. Its properties tell, whatever its settings are.
        COMMPROP properties {};
        if (::GetFileType(h) != FILE_TYPE_CHAR || !::GetCommProperties(h, &properties)) {
            ::CloseHandle(h);
            return ERROR_INVALID_FUNCTION;
        }
        m_handle = h;
        // Each overlapped operation has an event of its own: the wait runs
        // on the receive thread while the GUI thread reads.
        m_waitDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_readDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!m_waitDone || !m_readDone) {
            const int e = lastError();
            close();
            return e;
        }
        m_watching = false;
        return 0;
    }

    int setupQueues(int inputSize, int outputSize) override
    {
        return check(::SetupComm(m_handle, static_cast<DWORD>(inputSize), static_cast<DWORD>(outputSize)));
    }

    int applySettings(std::int32_t baudRate) override
    {
        // Built whole, not from the device's current state, which another
        // program may have left in a form the driver cannot report.
        DCB dcb {};
        dcb.DCBlength = sizeof dcb;
        // Every rate is passed on as it is: the driver decides.
        dcb.BaudRate = static_cast<DWORD>(baudRate);
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_DISABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fTXContinueOnXoff = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        dcb.fAbortOnError = FALSE;
        dcb.XonLim = 256; // a quarter of the receive queue
        dcb.XoffLim = 256;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.XonChar = 17;
        dcb.XoffChar = 19;
        dcb.EvtChar = 0;
        if (!::SetCommState(m_handle, &dcb))
            return lastError();
        // The DCB holds the lines off; clearing them again does no harm where
        // a driver kept them, and a device without modem lines may refuse it.
        ::EscapeCommFunction(m_handle, CLRDTR);
        ::EscapeCommFunction(m_handle, CLRRTS);
        return 0;
    }

    int setTimeouts() override
    {
        // MAXDWORD, 0, 0: a read returns at once with what has arrived.
        COMMTIMEOUTS timeouts {MAXDWORD, 0, 0, 100, 1000};
        return check(::SetCommTimeouts(m_handle, &timeouts));
    }

    int modemStatus(ModemLines& lines) override
    {
        DWORD status = 0;
        if (!::GetCommModemStatus(m_handle, &status))
            return lastError();
        lines.cts = status & MS_CTS_ON;
        lines.dsr = status & MS_DSR_ON;
        lines.rlsd = status & MS_RLSD_ON;
        return 0;
    }

    int abortTransfers() override { return check(::PurgeComm(m_handle, PURGE_RXABORT | PURGE_TXABORT)); }

    int discardQueues() override { return check(::PurgeComm(m_handle, PURGE_RXCLEAR | PURGE_TXCLEAR)); }

    int queuedBytes(std::size_t& count) override
    {
        DWORD errors = 0;
        COMSTAT status {};
        if (!::ClearCommError(m_handle, &errors, &status))
            return lastError();
        // The query clears the driver's error flags: they are counted here.
        // Windows tells only that an error happened since the last query.
        for (const LineErrorBit& e : LineErrorBits)
            if (errors & e.bit)
                ++(m_counters.*e.counter);
        count = status.cbInQue;
        return 0;
    }

    int read(std::uint8_t* buffer, std::size_t size, std::size_t& got) override
    {
        got = 0;
        OVERLAPPED overlapped {};
        overlapped.hEvent = m_readDone;
        DWORD n = 0;
        if (!::ReadFile(m_handle, buffer, static_cast<DWORD>(size), &n, &overlapped)) {
            if (::GetLastError() != ERROR_IO_PENDING)
                return lastError();
            // With the timeouts set the read ends at once; this only collects it.
            if (!::GetOverlappedResult(m_handle, &overlapped, &n, TRUE))
                return lastError();
        }
        got = n;
        return 0;
    }

    int lineErrors(LineErrorCounters& out) override
    {
        out = m_counters;
        return 0;
    }

    void close() override
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        for (HANDLE event : {m_waitDone, m_readDone})
            if (event)
                ::CloseHandle(event);
        m_handle = INVALID_HANDLE_VALUE;
        m_waitDone = m_readDone = nullptr;
        m_counters = {};
    }

    WaitResult waitForBytes(const WakeEvent& stop) override
    {
        // The stop wins over bytes that are already there.
        if (stop.wait(std::chrono::milliseconds(0)))
            return {true, 0};
        if (!m_watching) {
            // The first wait of an open period sets the event mask and reports
            // at once: bytes that came before the mask raise no event.
            m_watching = true;
            ::SetCommMask(m_handle, EV_RXCHAR);
            return {};
        }
        OVERLAPPED overlapped {};
        overlapped.hEvent = m_waitDone;
        DWORD events = 0;
        if (::WaitCommEvent(m_handle, &events, &overlapped))
            return {};
        if (::GetLastError() != ERROR_IO_PENDING)
            return failed(stop);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): a HANDLE kept in the shared header's integer
        const HANDLE waitFor[2] = {reinterpret_cast<HANDLE>(stop.handle()), m_waitDone};
        const DWORD woken = ::WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
        const int waitError = lastError();
        DWORD unused = 0;
        if (woken == WAIT_OBJECT_0 + 1) {
            if (::GetOverlappedResult(m_handle, &overlapped, &unused, FALSE))
                return {};
            return failed(stop);
        }
        // The stop, or a failed wait: clearing the mask ends the pending
        // WaitCommEvent, which must be over before overlapped goes.
        ::SetCommMask(m_handle, 0);
        ::GetOverlappedResult(m_handle, &overlapped, &unused, TRUE);
        m_watching = false;
        if (woken == WAIT_OBJECT_0)
            return {true, 0};
        return {false, waitError};
    }

private:
    WaitResult failed(const WakeEvent& stop)
    {
        const int error = lastError();
        // A wait ended by the closing port is no failure.
        if (stop.wait(std::chrono::milliseconds(0)))
            return {true, 0};
        return {false, error};
    }

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    HANDLE m_waitDone = nullptr; // the overlapped WaitCommEvent's event
    HANDLE m_readDone = nullptr;
    bool m_watching = false; // the event mask is set
    LineErrorCounters m_counters;
};
}

std::unique_ptr<SerialDevice> makeLocalSerialDevice()
{
    return std::make_unique<Win32SerialDevice>();
}
