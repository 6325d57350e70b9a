#pragma once
// The signal generator's command line.
#include "base/wireformat.h"
#include "tools/signalsource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct SiggenOptions {
    SignalSettings signal;
    // Channel B in the second byte of each pair instead of the filler; in
    // the other formats the pattern of every channel after the first.
    std::optional<SignalSettings> channelB;
    // How the frames go on the wire: the two-byte packets unless chosen.
    WireSettings wire;
    // Text: each channel's label, written label:value.
    std::vector<std::string> labels;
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

// Each channel's signal, in the order a frame carries them: A, then B
// when on; in the formats other than pairs, wire.channels of them, each
// after the first as late again as the one before it (by B's phase or
// delay, else by the period spread over the channels).
std::vector<SignalSettings> channelSignals(const SiggenOptions& options);

// The options, or the message for a bad command line.
std::variant<SiggenOptions, std::string> parseSiggenOptions(const std::vector<std::string>& args);
std::string siggenUsage();
// Where the generator writes on this platform: the end of the usage's first paragraph.
std::string siggenDeviceUsage();

// main()'s first step: the options to run with; or, after printing the usage
// (--help) or the refusal of a bad command line, the exit code to end with.
std::variant<SiggenOptions, int> readSiggenCommandLine(int argc, char** argv);
