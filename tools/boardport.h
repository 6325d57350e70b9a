#pragma once
// Windows: the board's end of a COM port, for the signal generator and the
// tests that play the board.
#include <windows.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>

// Opens the port ("COM4" or "\\.\COM4") for blocking writes, raw 8N1 at
// Pellumbra's default 115200 baud; a write gives up after writeTimeoutMs
// without progress. INVALID_HANDLE_VALUE, with GetLastError() set, on failure.
HANDLE openBoardPort(const std::string& name, DWORD writeTimeoutMs);

// Writes all bytes unless *stop becomes set first. False on a stop or an
// error (GetLastError() tells which). A write that times out is tried again
// while a stop can end it; without stop it fails with ERROR_TIMEOUT.
bool writeAll(
    HANDLE port, const std::uint8_t* data, std::size_t size, const volatile std::sig_atomic_t* stop = nullptr);
