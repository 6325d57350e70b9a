#pragma once
// The signal generator's command line.
#include "tools/signalsource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct SiggenOptions {
    SignalSettings signal;
    // Channel B in the second byte of each pair instead of the filler.
    std::optional<SignalSettings> channelB;
    double bytesPerSecond = 11520; // 115200 baud, 10 bits a byte
    bool maxRate = false; // as fast as the reader takes
    // A paced stream is written in chunks this far apart, as a USB adapter
    // hands on what it gathered (10 ms) or a board sends in bursts.
    double chunkSeconds = 0.01;
    std::optional<std::uint64_t> packets;
    std::optional<double> seconds;
    bool oddByte = false; // one byte before the first packet
    std::uint8_t filler = 0;
    std::string device; // empty: a new pseudo-terminal
    bool help = false;
};

// The options, or the message for a bad command line.
std::variant<SiggenOptions, std::string> parseSiggenOptions(const std::vector<std::string>& args);
std::string siggenUsage();
// Where the generator writes on this platform: the end of the usage's first paragraph.
std::string siggenDeviceUsage();

// main()'s first step: the options to run with; or, after printing the usage
// (--help) or the refusal of a bad command line, the exit code to end with.
std::variant<SiggenOptions, int> readSiggenCommandLine(int argc, char** argv);
