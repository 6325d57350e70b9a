// pellumbra-siggen on Windows: plays the microcontroller on a named COM port
// (one end of a virtual null-modem pair, or a real port wired to Pellumbra's).
#include "siggenoptions.h"
#include "signalstream.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

BOOL WINAPI onConsoleStop(DWORD)
{
    stopRequested = 1;
    return TRUE;
}

std::string devicePath(const std::string& name)
{
    return name.rfind("\\\\.\\", 0) == 0 ? name : "\\\\.\\" + name;
}
}

int main(int argc, char** argv)
{
    const auto parsed = parseSiggenOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "pellumbra-siggen: %s\n\n%s", error->c_str(), siggenUsage().c_str());
        return 2;
    }
    const SiggenOptions& o = std::get<SiggenOptions>(parsed);
    if (o.help) {
        std::fputs(siggenUsage().c_str(), stdout);
        return 0;
    }
    if (o.device.empty()) {
        std::fprintf(stderr, "pellumbra-siggen: Windows has no pseudo-terminals: name a COM port with --device\n");
        return 2;
    }
    ::SetConsoleCtrlHandler(onConsoleStop, TRUE);

    const std::string path = devicePath(o.device);
    const HANDLE port = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "pellumbra-siggen: cannot open %s (Error: %lu)\n", path.c_str(), ::GetLastError());
        return 1;
    }
    // Raw 8N1 at Pellumbra's default rate; the stream's pace is --rate's.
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
    // Writes give up after a second without progress, so that a stop is seen.
    COMMTIMEOUTS timeouts {0, 0, 0, 0, 1000};
    ::SetCommTimeouts(port, &timeouts);

    const auto write = [port](const std::uint8_t* data, std::size_t size) {
        while (size > 0 && !stopRequested) {
            DWORD n = 0;
            if (!::WriteFile(port, data, static_cast<DWORD>(size), &n, nullptr)) {
                std::fprintf(stderr, "pellumbra-siggen: write failed (Error: %lu)\n", ::GetLastError());
                return false;
            }
            data += n;
            size -= n;
        }
        return size == 0;
    };
    const bool done = streamSignal(o, write, stopRequested);
    ::CloseHandle(port);
    return done || stopRequested ? 0 : 1;
}
