/*
 * Opens a COM port as a plain blocking handle with fixed line settings, and writes buffers to it
 * in a loop that a stop flag or a timeout can end.
 */
#include "tools/boardport.h"

HANDLE openBoardPort(const std::string& name, DWORD writeTimeoutMs)
{
    // "COM4" becomes \\.\COM4; a name that has the prefix is kept.
    const std::string path = name.rfind("\\\\.\\", 0) == 0 ? name : "\\\\.\\" + name;
    const HANDLE port
        = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return port;
    DCB dcb {};
    dcb.DCBlength = sizeof dcb;
    ::GetCommState(port, &dcb);
    dcb.BaudRate = 115200;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    ::SetCommState(port, &dcb);
    // Only the fixed write limit is set, so it does not grow with the size of the write.
    COMMTIMEOUTS timeouts {0, 0, 0, 0, writeTimeoutMs};
    ::SetCommTimeouts(port, &timeouts);
    return port;
}

bool writeAll(HANDLE port, const std::uint8_t* data, std::size_t size, const volatile std::sig_atomic_t* stop)
{
    while (size > 0 && !(stop && *stop)) {
        DWORD n = 0;
        if (!::WriteFile(port, data, static_cast<DWORD>(size), &n, nullptr))
            return false;
        // WriteFile succeeds with 0 bytes on a timeout.
        if (n == 0 && !stop) {
            ::SetLastError(ERROR_TIMEOUT);
            return false;
        }
        data += n;
        size -= n;
    }
    return size == 0;
}
