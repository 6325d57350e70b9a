// pellumbra-siggen on Windows: plays the microcontroller on a named COM port
// (one end of a virtual null-modem pair, or a real port wired to Pellumbra's).
#include "tools/boardport.h"
#include "tools/siggenoptions.h"
#include "tools/signalstream.h"

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

BOOL WINAPI onConsoleStop(DWORD)
{
    stopRequested = 1;
    return TRUE;
}
}

int main(int argc, char** argv)
{
    const auto commandLine = readSiggenCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&commandLine))
        return *exitCode;
    const SiggenOptions& o = std::get<SiggenOptions>(commandLine);
    if (o.device.empty()) {
        std::fprintf(stderr, "pellumbra-siggen: Windows has no pseudo-terminals: name a COM port with --device\n");
        return 2;
    }
    ::SetConsoleCtrlHandler(onConsoleStop, TRUE);

    // Writes give up after a second without progress, so that a stop is seen.
    const HANDLE port = openBoardPort(o.device, 1000);
    if (port == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "pellumbra-siggen: cannot open %s (Error: %lu)\n", o.device.c_str(), ::GetLastError());
        return 1;
    }
    const auto write = [port](const std::uint8_t* data, std::size_t size) {
        if (writeAll(port, data, size, &stopRequested))
            return true;
        if (!stopRequested)
            std::fprintf(stderr, "pellumbra-siggen: write failed (Error: %lu)\n", ::GetLastError());
        return false;
    };
    const bool done = streamSignal(o, write, stopRequested);
    ::CloseHandle(port);
    return done || stopRequested ? 0 : 1;
}
