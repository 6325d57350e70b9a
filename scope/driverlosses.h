#pragma once
// What the driver counts of bytes lost or damaged on the line, and the
// frames a framed format dropped, as the status line names them.
#include <cstdint>

struct DriverLosses {
    std::uint64_t overruns = 0; // no room in the UART's FIFO or the driver's buffer
    std::uint64_t frameErrors = 0;
    std::uint64_t parityErrors = 0;
    std::uint64_t droppedFrames = 0; // a bad check or a lost byte in the wire format's frames
    // Text lines that were not numbers: a sketch's own messages between its
    // readings, which lose no sample, so not among the losses.
    std::uint64_t skippedLines = 0;

    std::uint64_t total() const { return overruns + frameErrors + parityErrors + droppedFrames; }
    // The growth since an earlier count of the same open device.
    friend DriverLosses operator-(const DriverLosses& now, const DriverLosses& before)
    {
        return {now.overruns - before.overruns, now.frameErrors - before.frameErrors,
            now.parityErrors - before.parityErrors, now.droppedFrames - before.droppedFrames,
            now.skippedLines - before.skippedLines};
    }
};
