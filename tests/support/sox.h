#pragma once
// sox, the outside reference for WAV files: what it reads and what it makes.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// sox with args: its exit code; what it said on stderr into errors when given.
int sox(const std::vector<std::string>& args, std::string* errors = nullptr);
// What sox reads from a WAV: a channel's (1 the first) 8-bit unsigned samples.
QByteArray soxSamples(const QString& wav, int channel = 1);
// The same as 16-bit signed samples.
std::vector<std::int16_t> soxWords(const QString& wav, int channel = 1);
// One line of `sox --i`: "-r" the rate, "-s" the samples, "-b" the bits.
std::string soxInfo(const QString& wav, const char* what);
// Makes wav from 8-bit unsigned raw samples at rate, with these output options
// ("-e", "signed", "-b", "16", ...); true when sox succeeded.
bool soxMake(const QString& raw, int channels, int rate, const std::vector<std::string>& format, const QString& wav);
