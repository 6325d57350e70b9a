// Recordings against sox, the tool users already own: what we write, sox
// reads back sample for sample; what sox writes, we read.
#include "base/exception.h"
#include "recording/wavheader.h"
#include "recording/wavreader.h"
#include "recording/wavwriter.h"
#include "tests/support/smalldisk.h"
#include "tests/support/sox.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace {
// The standard fixes the output of mt19937 for a given seed, so a failure repeats with the same
// bytes on every run.
std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(generator() & 0xFF);
    return bytes;
}

// A file that can't be opened reads as empty, so the comparison at the caller fails rather than
// this helper.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed assertion leaves only this function; the test goes on but is marked as failed.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray asBytes(const std::vector<std::uint8_t>& samples)
{
    return {reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size())};
}

// read() appends to the vector, so the blocks add up to the whole recording in order.
std::vector<std::uint8_t> readWhole(WavReader& reader)
{
    std::vector<std::uint8_t> samples;
    while (!reader.atEnd())
        reader.read(10007, samples); // blocks that are no divisor of the length
    return samples;
}

class WavTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder, removed with the fixture, so fixed names such as rec.wav
    // never clash.
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    WavInfo info {QStringLiteral("/dev/ttyACM0"), QStringLiteral("115200 Bit/s"), QStringLiteral("2026-12-17T10:00:00"),
        QStringLiteral("Pellumbra")};
};

TEST_F(WavTest, SoxReadsBackEverySampleWritten)
{
    // Odd counts, so that the data chunk needs its pad byte.
    for (const std::size_t count : {std::size_t(1), std::size_t(65535), std::size_t(300001)}) {
        SCOPED_TRACE(count);
        const std::vector<std::uint8_t> sent = randomBytes(count, unsigned(count));
        {
            // The block ends the writer's life before the file is read back.
            WavWriter writer(path("rec.wav"), 1000, info);
            for (const std::uint8_t s : sent)
                writer.add(s);
            writer.setSampleRate(46080); // measured meanwhile: the header takes it at the end
            // An empty string means success; finish() reports a failure as text.
            EXPECT_EQ(writer.finish(), QString());
        }
        EXPECT_EQ(soxSamples(path("rec.wav")), asBytes(sent));
        EXPECT_EQ(soxInfo(path("rec.wav"), "-r"), "46080");
        EXPECT_EQ(soxInfo(path("rec.wav"), "-s"), std::to_string(count));
        EXPECT_EQ(soxInfo(path("rec.wav"), "-b"), "8");
        // Our own reader must agree with sox on the same file, so an error shared by our writer
        // and reader would still show.
        WavReader ours(path("rec.wav"));
        EXPECT_EQ(asBytes(readWhole(ours)), asBytes(sent));
    }
}

TEST_F(WavTest, TheFileStaysPlayableWhileWriting)
{
    // What a crash leaves: the file as it is while the writer still runs.
    const std::vector<std::uint8_t> sent = randomBytes(200000, 7);
    WavWriter writer(path("rec.wav"), 8000, info);
    for (const std::uint8_t s : sent)
        writer.add(s);
    writer.handOver();
    // The sizes are rewritten at least once a second.
    QByteArray seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ends as soon as sox sees every sample, or after five seconds. The deadline turns a header
    // that never catches up into a failed comparison instead of a hang.
    while (seen.size() < qsizetype(sent.size()) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // QFile::copy() refuses to overwrite, so the last round's copy must go first. In the first
        // round there is none, and the result is ignored.
        QFile::remove(path("copy.wav"));
        // sox gets a snapshot, so the file can't grow while it reads.
        ASSERT_TRUE(QFile::copy(path("rec.wav"), path("copy.wav")));
        seen = soxSamples(path("copy.wav"));
    }
    EXPECT_EQ(seen, asBytes(sent));
    EXPECT_EQ(writer.finish(), QString());
}

TEST_F(WavTest, FilesMadeBySoxReadAsTheBoardsSamples)
{
    // The first channel holds the samples, a second one noise; sox converts
    // 8-bit unsigned to 16-bit signed exactly.
    const std::vector<std::uint8_t> samples = randomBytes(30001, 3);
    const std::vector<std::uint8_t> noise = randomBytes(30001, 4);
    std::vector<std::uint8_t> stereo;
    // Interleaved as a stereo frame wants it: the sample first, then the noise. Any noise in the
    // result would show that the wrong channel was read.
    for (std::size_t i = 0; i < samples.size(); ++i)
        stereo.insert(stereo.end(), {samples[i], noise[i]});
    writeAll(path("mono.raw"), asBytes(samples));
    writeAll(path("stereo.raw"), asBytes(stereo));
    struct Case {
        const char* input;
        const char* channels;
        const char* bits;
        const char* encoding;
    };
    for (const Case& c : {Case {"mono.raw", "1", "8", "unsigned"}, Case {"mono.raw", "1", "16", "signed"},
             Case {"stereo.raw", "2", "8", "unsigned"}, Case {"stereo.raw", "2", "16", "signed"}}) {
        SCOPED_TRACE(std::string(c.channels) + " channels, " + c.bits + " bits");
        ASSERT_TRUE(
            soxMake(path(c.input), std::stoi(c.channels), 8000, {"-e", c.encoding, "-b", c.bits}, path("made.wav")));
        WavReader reader(path("made.wav"));
        EXPECT_EQ(reader.format().sampleRate, 8000u);
        EXPECT_EQ(reader.format().channels, std::stoi(c.channels));
        // For 16 bits the byte survives the round trip: 200 becomes (200 - 128) * 256 = 0x4800,
        // and its top byte 0x48 with the highest bit flipped is 200 again.
        EXPECT_EQ(asBytes(readWhole(reader)), asBytes(samples));
    }
}

TEST_F(WavTest, ATruncatedFilePlaysWhatItHolds)
{
    const std::vector<std::uint8_t> samples = randomBytes(20000, 5);
    writeAll(path("in.raw"), asBytes(samples));
    ASSERT_TRUE(soxMake(path("in.raw"), 1, 8000, {"-e", "signed", "-b", "16"}, path("whole.wav")));
    const QByteArray whole = readAll(path("whole.wav"));
    // Cut in the middle of a 16-bit sample: the half sample is left out.
    writeAll(path("cut.wav"), whole.left(whole.size() - 10001));
    WavReader reader(path("cut.wav"));
    // The header still states the full length, which the shorter file contradicts.
    EXPECT_TRUE(reader.format().truncated);
    // 10001 bytes are 5000 whole samples and one half. The half costs its sample too, so 5001 are
    // gone and 14999 remain.
    EXPECT_EQ(reader.frames(), 20000u - 5001u);
    EXPECT_EQ(asBytes(readWhole(reader)), asBytes(samples).left(20000 - 5001));
}

TEST_F(WavTest, WhatCannotBePlayedIsRefusedWithItsReason)
{
    writeAll(path("in.raw"), asBytes(randomBytes(1000, 6)));
    // Each call overwrites made.wav and hands back its bytes, so the cases below keep their own
    // copies. A lambda that returns a value can't use ASSERT_TRUE, hence the EXPECT.
    auto soxMade = [&](const std::vector<std::string>& format) {
        EXPECT_TRUE(soxMake(path("in.raw"), 1, 8000, format, path("made.wav")));
        return readAll(path("made.wav"));
    };
    const QByteArray good = soxMade({"-e", "unsigned", "-b", "8"});
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    };
    // The cuts follow the plain 44-byte header. The fmt content runs from byte 20 to 35, so 30
    // bytes end inside it and 36 right behind it; 44 bytes include the data chunk's header but no
    // sample.
    const Case cases[] = {
        {"24-bit", soxMade({"-e", "signed", "-b", "24"}), "24 Bit je Sample"},
        {"float", soxMade({"-e", "floating-point", "-b", "32"}), "Kein PCM (Format 3)"},
        {"a-law", soxMade({"-e", "a-law"}), "Kein PCM (Format 6)"},
        {"text", QByteArray("Hello, this is no recording at all."), "Keine WAV-Datei"},
        {"header cut in fmt", good.left(30), "fmt-Block ist abgeschnitten"},
        {"no data chunk", good.left(36), "Kein data-Block"},
        {"no samples", good.left(44), "keine Samples"},
        {"empty", QByteArray(), "Keine WAV-Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(c.bytes);
        // Opened before it is handed over, since the reader takes ownership in its constructor.
        buffer->open(QIODevice::ReadOnly);
        try {
            WavReader reader(QStringLiteral("file.wav"), std::move(buffer));
            // Reached only if the constructor threw nothing; the loop then goes on to the next
            // case.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& error) {
            EXPECT_NE(error.message().find(c.says), std::string::npos) << error.message();
            EXPECT_NE(error.message().find("file.wav"), std::string::npos) << error.message();
        }
    }
}

TEST_F(WavTest, AFullDiskEndsWritingAndLeavesAValidFile)
{
    SmallDisk disk(path("disk").toStdString(), std::size_t(256) * 1024);
    // Where the small disk can't be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.error();
    const QString file = QString::fromStdString(disk.folder()) + QStringLiteral("/rec.wav");
    // Leaves 64 KiB for a recording of 1000000 bytes, so the disk is sure to run full on the way.
    disk.fillLeaving(std::size_t(64) * 1024);
    const std::vector<std::uint8_t> sent = randomBytes(1000000, 8);
    WavWriter writer(file, 8000, info);
    for (const std::uint8_t s : sent)
        writer.add(s);
    // The samples are all added without a check; the failure has to come out here.
    const QString error = writer.finish();
    EXPECT_NE(error, QString()) << "a full disk reported as success";
    // What was written is whole and valid: a beginning of what was sent.
    const QByteArray kept = soxSamples(file);
    // At least half of the free room must have been used, so a file with a header and hardly any
    // samples doesn't pass.
    EXPECT_GT(kept.size(), 32 * 1024);
    EXPECT_LT(kept.size(), qsizetype(sent.size()));
    // Compares with the same number of bytes sent: samples may be missing at the end, but none in
    // between.
    EXPECT_EQ(kept, asBytes(sent).left(kept.size()));
}

TEST_F(WavTest, AFolderThatCannotBeWrittenIsNamedAtTheStart)
{
    try {
        // The folder doesn't exist, and the constructor itself must say so, before any sample is
        // added.
        WavWriter writer(path("missing/rec.wav"), 8000, info);
        FAIL() << "created";
    } catch (const Exception& error) {
        EXPECT_NE(error.message().find("missing/rec.wav"), std::string::npos) << error.message();
    }
}

// The message of what opening path raises; empty when it opened.
std::string openRefusal(const QString& path)
{
    // The reader lives only inside the try block, so nothing stays open between two calls.
    try {
        WavReader reader(path);
    } catch (const Exception& error) {
        return error.message();
    }
    return {};
}

TEST_F(WavTest, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    const QString fifo = path("p.wav");
    // A plain open of a FIFO for reading waits until a writer comes, so a reader that opened it
    // that way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // No writer at all, then a writer that sends a header and stalls.
    EXPECT_NE(openRefusal(fifo).find("Pipe"), std::string::npos) << openRefusal(fifo);
    // (O_RDWR: Linux opens a FIFO so at once, as the writer's end.)
    const int writer = ::open(fifo.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    // The four bytes look like the start of a recording and nothing follows, so the refusal must
    // rest on the kind of file, not on its content.
    ASSERT_EQ(::write(writer, "RIFF", 4), 4);
    EXPECT_NE(openRefusal(fifo).find("Pipe"), std::string::npos);
    ::close(writer);
    EXPECT_NE(openRefusal(folder.path()).find("Ordner"), std::string::npos);
    // A character device is the third kind, with its own word in the message.
    EXPECT_NE(openRefusal(QStringLiteral("/dev/null")).find("Ger\u00E4t"), std::string::npos);
}

TEST_F(WavTest, ChunksOfAnySizeBeforeTheDataAreSkippedAsSoxSkipsThem)
{
    const std::vector<std::uint8_t> samples = randomBytes(3000, 9);
    writeAll(path("in.raw"), asBytes(samples));
    ASSERT_TRUE(soxMake(path("in.raw"), 1, 8000, {"-e", "unsigned", "-b", "8"}, path("plain.wav")));
    const QByteArray plain = readAll(path("plain.wav"));
    // The first match is the chunk's name, as it stands before any sample; everything in front of
    // it is kept when the extra chunks go in.
    const qsizetype data = plain.indexOf("data");
    ASSERT_GT(data, 0);
    // A 70 KB LIST chunk and an odd-sized one (with its pad byte) before "data".
    QByteArray list = QByteArray("LIST") + littleEndian32(70001) + QByteArray("INFO") + QByteArray(69997, 'x') + '\0';
    // The size field says 3, without the pad byte. A reader that ignored the padding would look
    // for the next chunk one byte too early.
    list += QByteArray("junk") + littleEndian32(3) + QByteArray("abc") + '\0';
    QByteArray padded = plain.left(data) + list + plain.mid(data);
    // The RIFF size at offset 4 counts everything behind the first 8 bytes, so it has to grow with
    // the inserted chunks.
    padded.replace(4, 4, littleEndian32(std::uint32_t(padded.size() - 8)));
    writeAll(path("padded.wav"), padded);
    // Shows that the file built by hand is valid, so a failure below lies with our reader.
    EXPECT_EQ(soxSamples(path("padded.wav")), asBytes(samples)); // the outside reference plays it
    WavReader reader(path("padded.wav"));
    EXPECT_EQ(asBytes(readWhole(reader)), asBytes(samples));
}

TEST_F(WavTest, AFileThatShrinksWhilePlayingSaysSo)
{
    writeAll(path("in.raw"), asBytes(randomBytes(100000, 10)));
    ASSERT_TRUE(soxMake(path("in.raw"), 1, 8000, {"-e", "unsigned", "-b", "8"}, path("a.wav")));
    WavReader reader(path("a.wav"));
    std::vector<std::uint8_t> samples;
    reader.read(1000, samples);
    // Shortens the very file the reader holds open. Its header promised 100000 samples, so the
    // next read asks for bytes that are gone.
    ASSERT_EQ(::truncate(path("a.wav").toLocal8Bit().constData(), 1000), 0);
    try {
        reader.read(1000, samples);
        ADD_FAILURE() << "read past the file's new end";
    } catch (const Exception& error) {
        EXPECT_NE(error.message().find("k\u00FCrzer geworden"), std::string::npos) << error.message();
    }
}

TEST_F(WavTest, HugeFramesAreReadInBoundedBlocks)
{
    // 16 bits, 32767 channels: frames of 65534 bytes, 2 GB that take no disk.
    constexpr int Channels = 32767;
    // 32768 * 65534 = 2147418112 bytes, which still fits the 32-bit size fields of the header.
    constexpr std::uint64_t Frames = 32768;
    constexpr std::uint32_t FrameBytes = 2 * Channels;
    QByteArray format;
    // Each 32-bit word may hold two 16-bit fields, the first in its low half: format 1 (PCM) with
    // the channels, and the frame size with the 16 bits per sample. The sample rate and the byte
    // rate fill a word each.
    for (const std::uint32_t field :
        {1u | (std::uint32_t(Channels) << 16), 8000u, 8000u * FrameBytes, FrameBytes | (16u << 16)})
        format += littleEndian32(field);
    const auto dataBytes = std::uint32_t(Frames * FrameBytes);
    // The 36 are the bytes between the RIFF size and the samples: 4 for WAVE, 8 + 16 for the fmt
    // chunk and 8 for the data chunk's header.
    const QByteArray header = QByteArray("RIFF") + littleEndian32(dataBytes + 36) + "WAVEfmt " + littleEndian32(16)
        + format + "data" + littleEndian32(dataBytes);
    {
        QFile file(path("wide.wav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header);
        // Growing the file writes no data: the new part reads as zeros. The block around it closes
        // the file before the reader opens it.
        ASSERT_TRUE(file.resize(qint64(header.size()) + qint64(dataBytes)));
    }
    WavReader reader(path("wide.wav"));
    ASSERT_EQ(reader.frames(), Frames);
    std::vector<std::uint8_t> samples;
    reader.read(65536, samples);
    // The 65536 frames asked for would take some 4 GB. The read stops at the whole frames that fit
    // one block, so callers must expect fewer samples than they asked for.
    EXPECT_EQ(samples.size(), WavReader::BlockBytes / FrameBytes);
    EXPECT_EQ(samples.front(), 0x80); // a silent 16-bit frame
}
}
