/*
 * Runs sox as a child process to read WAV files independently of the program's own code, and to
 * make them. Samples come back through a raw file in a temporary folder, which is deleted when the
 * function returns, so the bytes are read into memory before that. A failed conversion is reported
 * as a test failure with sox's own error text.
 */
#include "tests/support/sox.h"

#include "tests/support/childprocess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const std::string Sox = "/usr/bin/sox";
}

int sox(const std::vector<std::string>& args, std::string* errors)
{
    ChildProcess process(Sox, args);
    const int code = process.exitCode();
    if (errors)
        *errors = process.readErrors();
    return code;
}

QByteArray soxSamples(const QString& wav, int channel)
{
    // Not beside the file: that may be on a full disk.
    const QTemporaryDir folder;
    const QString raw = folder.filePath(QStringLiteral("samples.raw"));
    std::string errors;
    // Options ahead of a file name apply to that file, so these describe the raw output; remix
    // then picks the one channel.
    const int code = sox({wav.toStdString(), "-t", "raw", "-e", "unsigned", "-b", "8", raw.toStdString(), "remix",
                             std::to_string(channel)},
        &errors);
    EXPECT_EQ(code, 0) << errors;
    QFile file(raw);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::int16_t> soxWords(const QString& wav, int channel)
{
    const QTemporaryDir folder;
    const QString raw = folder.filePath(QStringLiteral("samples.raw"));
    std::string errors;
    const int code = sox({wav.toStdString(), "-t", "raw", "-e", "signed", "-b", "16", "-L", raw.toStdString(), "remix",
                             std::to_string(channel)},
        &errors);
    EXPECT_EQ(code, 0) << errors;
    QFile file(raw);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The division rounds down, so an odd last byte is ignored: 5 bytes give 2 words.
    std::vector<std::int16_t> words(std::size_t(bytes.size()) / 2);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // Low byte first, matching -L above: 0x34 0x12 becomes 0x1234, and 0xFF 0xFF becomes -1.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<std::int16_t>(std::uint16_t(data[2 * i] | data[2 * i + 1] << 8));
    return words;
}

std::string soxInfo(const QString& wav, const char* what)
{
    ChildProcess process(Sox, {"--i", what, wav.toStdString()});
    std::string out = process.readOutput(false);
    process.exitCode();
    // Strips the line end so that callers can compare the bare value.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

bool soxMake(const QString& raw, int channels, int rate, const std::vector<std::string>& format, const QString& wav)
{
    std::vector<std::string> args {"-t", "raw", "-r", std::to_string(rate), "-e", "unsigned", "-b", "8", "-c",
        std::to_string(channels), raw.toStdString()};
    // The format options must stand between the two file names, where sox applies them to the
    // output.
    args.insert(args.end(), format.begin(), format.end());
    args.push_back(wav.toStdString());
    return sox(args) == 0;
}
