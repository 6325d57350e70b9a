// Recording what the port brings and playing recordings back, in the window.
#include "display/statusfield.h"
#include "features/analysis/measurementswindow.h"
#include "features/channels/channels.h"
#include "features/connection/wireformatchoice.h"
#include "features/reading/referencetraces.h"
#include "features/recording/playback.h"
#include "features/recording/recorder.h"
#include "tests/support/smalldisk.h"
#include "tests/support/sox.h"
#include "tests/support/stream.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {
struct RecorderTest : WindowFixture {
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    QString field(const char* name) const { return window->findChild<StatusField*>(name)->text(); }
    Recorder& recorder() { return window->recorder(); }
    Playback& playback() { return window->playback(); }
    // After Stop, the recording name played as fast as it is taken: the
    // sweep it leaves shown, or none.
    const Sweep* replayedFastest(const char* name)
    {
        press(stopButton);
        playback().setFastest(true);
        window->replay(path(name));
        if (!pumpUntil([&] { return !playback().isPlaying(); }, std::chrono::seconds(4)))
            return nullptr;
        return window->shownSweep() ? &*window->shownSweep() : nullptr;
    }
    void writeRaw(const char* name, const std::vector<std::uint8_t>& samples) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size()));
    }
    // A sine of frequency hz at rate, 128 ± 100, for seconds.
    void writeSine(const char* name, double hz, int rate, double seconds) const
    {
        std::vector<std::uint8_t> samples;
        samples.reserve(std::size_t(rate * seconds));
        for (int i = 0; i < int(rate * seconds); ++i)
            samples.push_back(std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * hz * i / rate))));
        writeRaw(name, samples);
    }
    // A board of its own thread, as a board does not wait for the window:
    // 10,000 samples a second for length, none while quiet.
    void paceBoard(std::chrono::milliseconds length, const std::atomic<bool>* quiet = nullptr) const
    {
        const auto begin = std::chrono::steady_clock::now();
        for (int k = 0; k < length.count() / 4; ++k) {
            if (!quiet || !*quiet)
                pty->write(std::vector<std::uint8_t>(80, 0x60));
            std::this_thread::sleep_until(begin + std::chrono::milliseconds(4 * (k + 1)));
        }
    }
    // The status line's frequency, in Hz.
    double shownFrequency() const
    {
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("f ([0-9.]+) Hz")).match(field("measurementField"));
        return m.hasMatch() ? m.captured(1).toDouble() : 0;
    }
};

TEST_F(RecorderTest, SoxReadsBackEverySampleTheBoardSent)
{
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    recorder().start(path("rec.wav"));
    EXPECT_TRUE(field("readoutField").startsWith(QString::fromUtf8("● Aufnahme 0 kB · 0:00")))
        << field("readoutField").toStdString();
    std::mt19937 random(11);
    std::vector<std::uint8_t> sent;
    int index = 0;
    // Values are drawn on first request and kept, so sample i stays the same however often it is
    // asked for. The second byte of each pair is constant: with one channel it must not reach the
    // file, which the size check below would show.
    const PairAt pairs = [&](int i) {
        while (int(sent.size()) <= i)
            sent.push_back(std::uint8_t(random() & 0xFF));
        return std::make_pair(int(sent[std::size_t(i)]), 0x5A);
    };
    const int count = 20000;
    ASSERT_TRUE(streamUntil(*pty, index, pairs, [&] { return index >= count; }));
    // Bytes may still be on their way when the sending ends. Ending the recording before the
    // writer has taken all of them would cut the file short. The comparison uses index, not count,
    // as the stream may run past 20,000.
    ASSERT_TRUE(pumpUntil([&] { return recorder().writer()->framesTaken() >= std::uint64_t(index); }));
    // Below a megabyte in kB; the time is the signal's at the header's rate.
    const double seconds = double(index) / recorder().headerRate();
    // One byte per sample in mono, so 20,000 samples read as 20 kB. The seconds are cut, not
    // rounded, and padded to two digits: 3.9 s reads 0:03.
    EXPECT_EQ(recorder().statusText(),
        QString::fromUtf8("● Aufnahme %1 kB · 0:%2")
            .arg(std::lround(index / 1e3))
            .arg(int(seconds), 2, 10, QLatin1Char('0')));
    window->findChild<QAction*>("record")->trigger(); // "Aufnahme beenden"
    EXPECT_FALSE(recorder().isRecording());
    EXPECT_EQ(field("readoutField"), "");
    sent.resize(std::size_t(index));
    const QByteArray back = soxSamples(path("rec.wav"));
    EXPECT_EQ(back.size(), index);
    // Compared as a bool, so a mismatch does not print both arrays.
    EXPECT_TRUE(back == QByteArray(reinterpret_cast<const char*>(sent.data()), qsizetype(sent.size())));
    EXPECT_TRUE(takeErrorBoxes().empty());
}

// 12-bit words on two channels record as 16-bit PCM, each count exact as sox
// reads it (the span's middle at 0, a count 16 units of PCM), and play back
// as those counts while words are chosen.
TEST_F(RecorderTest, WordsRecordAsSixteenBitsAndPlayBackAsTheirCounts)
{
    window->channels().setTwoChannels(true);
    auto* format = window->findChild<WireFormatChoice*>();
    format->setFormatSetting(int(WireFormat::U16le));
    format->setBitsSetting(12);
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    recorder().start(path("words.wav"));
    const auto a = [](int i) { return ((i % 100) < 50 ? 4000 : 200) + i % 7; };
    constexpr int Frames = 6000;
    for (int sent = 0; sent < Frames; sent += 500) {
        std::vector<std::uint8_t> bytes;
        for (int i = sent; i < sent + 500; ++i)
            for (const int v : {a(i), 4095 - a(i)})
                bytes.insert(bytes.end(), {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)});
        pty->write(bytes);
        pumpFor(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(pumpUntil([&] { return recorder().writer()->framesTaken() >= std::uint64_t(Frames); }));
    window->findChild<QAction*>("record")->trigger();
    EXPECT_EQ(soxInfo(path("words.wav"), "-b"), "16");
    EXPECT_EQ(soxInfo(path("words.wav"), "-c"), "2");
    const std::vector<std::int16_t> left = soxWords(path("words.wav"), 1), right = soxWords(path("words.wav"), 2);
    ASSERT_EQ(left.size(), std::size_t(Frames));
    ASSERT_EQ(right.size(), std::size_t(Frames));
    int wrong = 0;
    for (int i = 0; i < Frames; ++i)
        wrong += left[std::size_t(i)] != (a(i) - 2048) * 16 || right[std::size_t(i)] != (4095 - a(i) - 2048) * 16;
    EXPECT_EQ(wrong, 0);

    const Sweep* replayed = replayedFastest("words.wav");
    ASSERT_TRUE(replayed);
    const Sweep& sweep = *replayed;
    ASSERT_EQ(sweep.samplesB.size(), sweep.samples.size());
    for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
        const Sample s = sweep.samples[i];
        ASSERT_TRUE((s >= 4000 && s <= 4006) || (s >= 200 && s <= 206)) << i << ": " << s;
        ASSERT_EQ(sweep.samplesB[i], 4095 - s) << i;
    }
    EXPECT_TRUE(takeErrorBoxes().empty());
}

// Text lines of four values on two channels record as four 16-bit channels
// over the span the values took (0 to 511: a value v is (v - 256) * 128),
// which sox reads frame by frame: C twice A, D one above B; and play back so.
TEST_F(RecorderTest, TextLinesRecordAndPlayBackEveryChannelTheyBring)
{
    window->channels().setTwoChannels(true);
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::Text));
    press(startButton);
    const std::string lines = textLines(100, [](int i) {
        const int a = 20 + i % 7, b = i < 50 ? 300 : 100;
        return std::vector {a, b, 2 * a, b + 1};
    });
    const auto print = [&] { printText(*pty, lines, std::chrono::milliseconds(10)); };
    // Until the span is fitted and C and D are taken.
    ASSERT_TRUE(pumpUntil([&] {
        print();
        return window->shownSweep() && window->shownSweep()->more.size() == 2;
    }));
    recorder().start(path("lines.wav"));
    for (int i = 0; i < 20; ++i)
        print();
    const std::uint64_t frames = recorder().writer()->framesTaken();
    window->findChild<QAction*>("record")->trigger();
    EXPECT_EQ(soxInfo(path("lines.wav"), "-c"), "4");
    EXPECT_EQ(soxInfo(path("lines.wav"), "-b"), "16");
    std::vector<std::vector<std::int16_t>> channels;
    for (int channel = 1; channel <= 4; ++channel)
        channels.push_back(soxWords(path("lines.wav"), channel));
    ASSERT_EQ(channels[0].size(), frames);
    ASSERT_GE(frames, 1000u);
    const auto value = [](std::int16_t pcm) { return pcm / 128 + 256; };
    int wrong = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const int a = value(channels[0][i]), b = value(channels[1][i]);
        wrong += (a < 20 || a > 26 || (b != 300 && b != 100) || value(channels[2][i]) != 2 * a
                     || value(channels[3][i]) != b + 1)
            ? 1
            : 0;
    }
    EXPECT_EQ(wrong, 0);

    const Sweep* replayed = replayedFastest("lines.wav");
    ASSERT_TRUE(replayed);
    const Sweep& sweep = *replayed;
    ASSERT_EQ(sweep.more.size(), 2u);
    for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
        ASSERT_EQ(sweep.more[0].at(i), 2 * sweep.samples[i]) << i;
        ASSERT_EQ(sweep.more[1].at(i), sweep.samplesB[i] + 1) << i;
    }
    EXPECT_TRUE(takeErrorBoxes().empty());
}

// A board that pauses: the header's rate is the stream's while it flowed. The
// board sends 40 samples every 4 ms by the clock (10,000 a second) for 3 s,
// pauses 1 s, sends 2 s more and pauses 2.5 s before the recording ends.
// Two channels at 92,160 bytes a second, paced as a board sends them: the
// recording is stereo, and sox reads every sample of A and of B back.
TEST_F(RecorderTest, TwoChannelsRecordAsStereoSampleBySample)
{
    window->channels().setTwoChannels(true);
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    recorder().start(path("stereo.wav"));
    constexpr int Pairs = 92160; // two seconds of 46,080 pairs a second
    // Pairs lie interleaved, A at the even and B at the odd indexes: 184,320 bytes, or 80 chunks
    // of 2,304. The fixed seed gives the same bytes on every run.
    std::vector<std::uint8_t> bytes(std::size_t(Pairs) * 2);
    std::mt19937 random(5);
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(random() & 0xFF);
    std::atomic<bool> sent {false};
    // The board writes from its own thread because this one has to run the event loop that reads
    // the port. The bytes are only read while both threads use them, and the flag is atomic.
    std::thread board([this, &bytes, &sent] {
        // 2,304 bytes every 25 ms: 92,160 a second.
        constexpr std::size_t Chunk = 2304;
        const auto begin = std::chrono::steady_clock::now();
        for (std::size_t k = 0; k * Chunk < bytes.size(); ++k) {
            pty->write(std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(k * Chunk),
                bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), (k + 1) * Chunk))));
            // Each deadline counts from begin, so one late wake-up does not slow the whole stream:
            // chunk 80 is due at 2,000 ms whatever came before.
            std::this_thread::sleep_until(begin + std::chrono::milliseconds(25 * (k + 1)));
        }
        sent = true;
    });
    // The result is kept and asserted only after join(). An ASSERT that returned here would
    // destroy a joinable std::thread, which ends the whole test program.
    const bool done = pumpUntil(
        [&] { return sent && recorder().writer()->framesTaken() >= std::uint64_t(Pairs); }, std::chrono::seconds(15));
    board.join();
    ASSERT_TRUE(done);
    window->findChild<QAction*>("record")->trigger();
    EXPECT_EQ(soxInfo(path("stereo.wav"), "-c"), "2");
    const QByteArray a = soxSamples(path("stereo.wav"), 1), b = soxSamples(path("stereo.wav"), 2);
    ASSERT_EQ(a.size(), Pairs);
    ASSERT_EQ(b.size(), Pairs);
    int wrong = 0;
    // The assignment binds last, so a pair counts once whether A, B or both differ.
    for (int i = 0; i < Pairs; ++i)
        wrong += std::uint8_t(a[i]) != bytes[2 * std::size_t(i)] || std::uint8_t(b[i]) != bytes[2 * std::size_t(i) + 1];
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(takeErrorBoxes().empty());
}

TEST_F(RecorderTest, APauseDoesNotLowerTheHeadersRate)
{
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    recorder().start(path("paused.wav"));
    std::atomic<bool> sent {false};
    std::thread board([this, &sent] {
        paceBoard(std::chrono::milliseconds(3000));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        paceBoard(std::chrono::milliseconds(2000));
        sent = true;
    });
    const bool done
        = pumpUntil([&] { return sent && recorder().writer()->framesTaken() >= 50000; }, std::chrono::seconds(15));
    board.join();
    ASSERT_TRUE(done);
    pumpFor(std::chrono::milliseconds(2500));
    window->findChild<QAction*>("record")->trigger();
    const double rate = std::stod(soxInfo(path("paused.wav"), "-r"));
    EXPECT_NEAR(rate / 10000, 1.0, 0.01) << rate;
}

// Stop closes the port for seconds while the recording goes on: the time
// closed is no flow, so the header keeps the board's rate.
TEST_F(RecorderTest, StopAndStartDoNotLowerTheHeadersRate)
{
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    recorder().start(path("stopped.wav"));
    // Quiet while the port is closed.
    std::atomic<bool> quiet {false};
    std::thread board([this, &quiet] { paceBoard(std::chrono::milliseconds(8200), &quiet); });
    pumpFor(std::chrono::milliseconds(2500));
    quiet = true;
    pumpFor(std::chrono::milliseconds(100));
    press(stopButton);
    ASSERT_FALSE(port().isOpen());
    pumpFor(std::chrono::milliseconds(3000));
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    quiet = false;
    pumpFor(std::chrono::milliseconds(2500));
    board.join();
    pumpFor(std::chrono::milliseconds(300));
    window->findChild<QAction*>("record")->trigger();
    const double rate = std::stod(soxInfo(path("stopped.wav"), "-r"));
    EXPECT_NEAR(rate / 10000, 1.0, 0.01) << rate;
}

// A recording too short to measure its own rate takes the first blocks'
// (not the most the bit rate carries, 5760 here) and says so.
TEST_F(RecorderTest, AShortRecordingStatesARateItMeasuredAndSaysSo)
{
    press(startButton);
    recorder().start(path("short.wav"));
    int index = 0;
    // About 12,500 samples a second, for half a second.
    const auto begin = std::chrono::steady_clock::now();
    streamUntil(*pty, index, sinePair,
        [&] { return std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(500); });
    pumpFor(std::chrono::milliseconds(50));
    window->findChild<QAction*>("record")->trigger();
    const double rate = std::stod(soxInfo(path("short.wav"), "-r"));
    EXPECT_GT(rate, 8000) << "not the bit rate's 5760";
    EXPECT_TRUE(field("readoutField").contains(QStringLiteral("zu kurz"))) << field("readoutField").toStdString();
}

// Ended with the program before it has any rate, a recording reads nothing
// of the port or of the window, which are gone by then, and stays a valid
// file: with nothing counted it states the bit rate's guess, with a few
// blocks counted their rate.
TEST_F(RecorderTest, EndingTheProgramDuringARecordingWithoutARateKeepsItsFile)
{
    press(startButton);
    recorder().start(path("ended.wav"));
    window.reset();
    EXPECT_EQ(soxInfo(path("ended.wav"), "-r"), "5760");

    SetUp();
    press(startButton);
    recorder().start(path("blocks.wav"));
    int index = 0;
    const auto begin = std::chrono::steady_clock::now();
    streamUntil(*pty, index, sinePair,
        [&] { return std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(300); });
    pumpFor(std::chrono::milliseconds(50));
    window.reset();
    EXPECT_GT(std::stod(soxInfo(path("blocks.wav"), "-r")), 5760);
}

TEST_F(RecorderTest, AFullDiskEndsTheRecordingWithABoxAndAValidFile)
{
    // A small file system of its own lets the disk really run full. Where it cannot be mounted,
    // the test is skipped, not failed.
    SmallDisk disk(path("disk").toStdString(), std::size_t(256) * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.error();
    disk.fillLeaving(std::size_t(64) * 1024);
    const QString file = QString::fromStdString(disk.folder()) + QStringLiteral("/rec.wav");
    recorder().start(file);
    std::vector<std::uint8_t> samples(20000, 77);
    // The condition itself feeds: each poll adds 20,000 samples until the recorder gives up by
    // itself. Four polls bring 80,000 bytes, more than the 65,536 left free.
    ASSERT_TRUE(pumpUntil([&] {
        feed(samples);
        return !recorder().isRecording();
    }));
    const auto boxes = takeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(file)) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("No space left"))) << boxes[0].text.toStdString();
    const QByteArray kept = soxSamples(file);
    // More than half of the free space must have reached the file, and the next check finds no
    // foreign byte among the samples kept.
    EXPECT_GT(kept.size(), 32 * 1024);
    EXPECT_EQ(kept, QByteArray(kept.size(), char(77)));
    EXPECT_EQ(field("readoutField"), QString());
}

// Mono and stereo, 8 and 16 bits, played with two channels chosen: the
// stereo file's second channel (the sine 90° later) is channel B, a mono
// file's B the filler.
TEST_F(RecorderTest, WavsMadeBySoxPlayWithTheirFrequency)
{
    writeSine("sine.raw", 100, 8000, 1);
    constexpr int QuarterPeriod = 20; // of 80 samples
    std::vector<std::uint8_t> stereo;
    {
        QFile file(path("sine.raw"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray sine = file.readAll();
        // B is A delayed by 20 samples. The first 20 have no predecessor and repeat sample 0.
        for (int i = 0; i < sine.size(); ++i)
            stereo.insert(stereo.end(), {std::uint8_t(sine[i]), std::uint8_t(sine[std::max(0, i - QuarterPeriod)])});
    }
    writeRaw("stereo.raw", stereo);
    window->channels().setTwoChannels(true);
    struct Case {
        const char* raw;
        int channels;
        std::vector<std::string> format;
    };
    const Case cases[] = {{"sine.raw", 1, {"-e", "unsigned", "-b", "8"}}, {"sine.raw", 1, {"-e", "signed", "-b", "16"}},
        {"stereo.raw", 2, {"-e", "unsigned", "-b", "8"}}, {"stereo.raw", 2, {"-e", "signed", "-b", "16"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format[3] + " bits, " + std::to_string(c.channels) + " channels");
        ASSERT_TRUE(soxMake(path(c.raw), c.channels, 8000, c.format, path("sine.wav")));
        window->replay(path("sine.wav"));
        ASSERT_TRUE(playback().isPlaying());
        EXPECT_FALSE(port().isOpen());
        EXPECT_FALSE(lamp->isLit());
        // Played at its rate: the status line counts the second it has seen.
        ASSERT_TRUE(pumpUntil([&] { return !playback().isPlaying(); }, std::chrono::seconds(4)));
        EXPECT_NEAR(shownFrequency(), 100.0, 0.5) << field("measurementField").toStdString();
        EXPECT_EQ(field("portField"), QString::fromUtf8("sine.wav · Ende der Aufnahme"));
        ASSERT_TRUE(window->shownSweep() && window->shownSweep()->hasB());
        const Sweep& sweep = *window->shownSweep();
        // Starts at 20 because B at k is compared with A at k - 20. Both channels come through the
        // same conversion, so they must match exactly at 16 bits too.
        for (std::size_t k = QuarterPeriod; k < sweep.samples.size(); ++k)
            ASSERT_EQ(sweep.samplesB[k], c.channels == 2 ? sweep.samples[k - QuarterPeriod] : 0) << k;
        // Closed before the next case writes sine.wav anew under the same path.
        playback().close();
    }
}

// The last sweep of a recording, and a reference kept of it, keep the rate
// they were played at once the recording, and the rate its header states,
// is gone.
TEST_F(RecorderTest, ThePlayedSweepKeepsItsRateAfterThePlayback)
{
    writeSine("sine.raw", 100, 8000, 1);
    ASSERT_TRUE(soxMake(path("sine.raw"), 1, 8000, {"-e", "unsigned", "-b", "8"}, path("sine.wav")));
    window->measurements().setOpen(true);
    window->replay(path("sine.wav"));
    ASSERT_TRUE(pumpUntil([&] { return !playback().isPlaying(); }, std::chrono::seconds(4)));
    playback().close();
    window->references().keepShown();
    QApplication::processEvents();
    ASSERT_TRUE(window->shownSweep());
    EXPECT_EQ(window->shownSweep()->samplesPerSecond, 8000.0);
    EXPECT_NEAR(shownFrequency(), 100.0, 0.5) << field("measurementField").toStdString();
    EXPECT_TRUE(field("triggerField").endsWith(QStringLiteral("Abtastrate unbekannt"))
        || !field("triggerField").contains(QStringLiteral("8000")))
        << "the stream has no rate now: " << field("triggerField").toStdString();
    ASSERT_EQ(chart->references().size(), 1u);
    EXPECT_EQ(chart->references()[0].samplesPerSecond, 8000.0);
    // Messungen: the live figures and the reference's (its first column) alike.
    const auto* table = window->measurements().findChild<QTableWidget*>("measurementTable");
    const auto frequencies = [table] {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == QStringLiteral("Frequenz"))
                return table->item(row, 1)->text() + QStringLiteral(" / ")
                    + table->item(row, table->columnCount() - 6)->text();
        return QString();
    };
    pumpUntil([&] { return frequencies() == QStringLiteral("100.0 Hz / 100.0 Hz"); });
    EXPECT_EQ(frequencies(), QStringLiteral("100.0 Hz / 100.0 Hz"));
}

// A stereo WAV that sox makes, a sine on A and the same sine 90° later on B,
// reads a phase of 90° in Messungen, sweep after sweep.
TEST_F(RecorderTest, ASoxStereoSineReadsItsPhase)
{
    // -D turns dithering off. The last number of each sine is its phase in percent of a period: 75
    // is 270° ahead, the same as 90° later.
    ASSERT_EQ(
        sox({"-D", "-n", "-r", "8000", "-c", "2", "-b", "8", "-e", "unsigned-integer", path("phase.wav").toStdString(),
            "synth", "1", "sine", "100", "0", "0", "sine", "100", "0", "75", "vol", "0.8"}),
        0);
    window->channels().setTwoChannels(true);
    window->measurements().setOpen(true);
    window->replay(path("phase.wav"));
    ASSERT_TRUE(pumpUntil([&] { return !playback().isPlaying(); }, std::chrono::seconds(4)));
    // Two refresh periods, so that the table has taken in the sweeps up to the end of the file.
    pumpFor(std::chrono::milliseconds(MeasurementsWindow::RefreshMs * 2));
    QStringList phase;
    for (const QString& line : window->measurements().tableText().split(QLatin1Char('\n')))
        if (line.startsWith(QString::fromUtf8("Phase A→B\t")))
            phase = line.split(QLatin1Char('\t'));
    // Without a phase row the list is empty, and this stops the test before the columns are
    // indexed. Min and Max near 90 show that no single sweep strayed.
    ASSERT_EQ(phase.size(), 13) << phase.join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(phase[1].section(QLatin1Char(' '), 0, 0).toDouble(), 90, 1) << phase[1].toStdString(); // aktuell
    EXPECT_NEAR(phase[3].section(QLatin1Char(' '), 0, 0).toDouble(), 90, 1) << phase[3].toStdString(); // Min
    EXPECT_NEAR(phase[4].section(QLatin1Char(' '), 0, 0).toDouble(), 90, 1) << phase[4].toStdString(); // Max
    EXPECT_GE(phase[6].toInt(), 10) << "sweeps counted";
}

TEST_F(RecorderTest, StopPausesStartGoesOnClrRewinds)
{
    // 20 s at the file's own rate outlast the steps below, so the playback cannot end by itself
    // before it is set to the fastest.
    writeSine("sine.raw", 50, 8000, 20);
    ASSERT_TRUE(soxMake(path("sine.raw"), 1, 8000, {"-e", "unsigned", "-b", "8"}, path("long.wav")));
    window->replay(path("long.wav"));
    EXPECT_TRUE(field("portField").startsWith(QString::fromUtf8("long.wav · 0:00 / 0:20")))
        << field("portField").toStdString();
    // The port box names the file while it plays; the port's own text is kept.
    EXPECT_EQ(portBox->currentText(), "long.wav");
    EXPECT_FALSE(portBox->isEnabled());
    EXPECT_EQ(window->portText(), "3");
    ASSERT_TRUE(pumpUntil([&] { return engine().sweepCount() >= 3; }));
    press(stopButton);
    EXPECT_FALSE(playback().isPlaying());
    EXPECT_TRUE(field("portField").endsWith(QStringLiteral("angehalten"))) << field("portField").toStdString();
    const std::uint64_t sweeps = engine().sweepCount();
    // 200 ms would play 1,600 further samples at 8000 a second, so an unchanged count shows that
    // the playback really stands still.
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(engine().sweepCount(), sweeps);
    press(startButton);
    EXPECT_TRUE(playback().isPlaying());
    EXPECT_FALSE(port().isOpen());
    ASSERT_TRUE(pumpUntil([&] { return engine().sweepCount() > sweeps; }));
    // Clr rewinds, and at the fastest the whole file comes at once: a block
    // may already play within Clr's own event pass, so the first text the
    // field shows after it is read.
    playback().setFastest(true);
    QStringList shown;
    const auto watch = QObject::connect(&playback(), &Playback::changed, [&] { shown << field("portField"); });
    press(clearButton);
    QObject::disconnect(watch);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.front().startsWith(QString::fromUtf8("long.wav · 0:00"))) << shown.front().toStdString();
    ASSERT_TRUE(pumpUntil([&] { return !playback().isPlaying(); }));
    EXPECT_EQ(field("portField"), QString::fromUtf8("long.wav · Ende der Aufnahme"));
    // "Wiedergabe beenden": back to the port.
    window->findChild<QAction*>("replay")->trigger();
    EXPECT_FALSE(playback().isLoaded());
    EXPECT_EQ(portBox->currentText(), "3");
    EXPECT_TRUE(portBox->isEnabled());
    // The same button that resumed the playback above opens the port again, now that no recording
    // is loaded.
    press(startButton);
    EXPECT_TRUE(port().isOpen());
}

TEST_F(RecorderTest, ATruncatedRecordingPlaysAndABrokenOneChangesNothing)
{
    writeSine("sine.raw", 100, 8000, 1);
    ASSERT_TRUE(soxMake(path("sine.raw"), 1, 8000, {"-e", "signed", "-b", "16"}, path("whole.wav")));
    QFile whole(path("whole.wav"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(path("cut.wav"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // With a 44-byte header the file has 16,044 bytes and the cut keeps 8,023. That leaves 7,979
    // bytes of samples, an odd number, so the last 16-bit sample is torn in half.
    cut.write(bytes.left(bytes.size() / 2 + 1));
    cut.close();
    playback().setFastest(true);
    window->replay(path("cut.wav"));
    ASSERT_TRUE(pumpUntil([&] { return !playback().isPlaying(); }));
    EXPECT_EQ(field("portField"), QString::fromUtf8("cut.wav · Ende der Aufnahme"));
    EXPECT_GE(engine().sweepCount(), 7u); // 4000 samples of a 100 Hz sine, a sweep at each 80
    EXPECT_TRUE(takeErrorBoxes().empty());

    // A broken file: a box, and the recording loaded before stays.
    QFile broken(path("broken.wav"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // 30 bytes end within the header, which takes at least 44 before the first sample.
    broken.write(bytes.left(30));
    broken.close();
    window->replay(path("broken.wav"));
    auto boxes = takeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(path("broken.wav"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(playback().isLoaded());
    EXPECT_EQ(field("portField"), QString::fromUtf8("cut.wav · Ende der Aufnahme"));
}

TEST_F(RecorderTest, ARecordingThatShrinksWhilePlayingEndsWithOneBox)
{
    writeSine("sine.raw", 50, 8000, 20);
    ASSERT_TRUE(soxMake(path("sine.raw"), 1, 8000, {"-e", "unsigned", "-b", "8"}, path("long.wav")));
    window->replay(path("long.wav"));
    ASSERT_TRUE(pumpUntil([&] { return engine().sweepCount() >= 2; }));
    // Shortens the file in place to 1000 bytes while it is being played. Unlike reaching the end,
    // this must unload the recording.
    ASSERT_EQ(::truncate(path("long.wav").toLocal8Bit().constData(), 1000), 0);
    ASSERT_TRUE(pumpUntil([&] { return !playback().isLoaded(); }));
    // Time for a second box to appear, should the failure be reported more than once.
    pumpFor(std::chrono::milliseconds(500));
    const auto boxes = takeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("k\u00FCrzer geworden"))) << boxes[0].text.toStdString();
}

TEST_F(RecorderTest, AFileDroppedOnTheWindowPlays)
{
    writeSine("sine.raw", 100, 8000, 1);
    ASSERT_TRUE(soxMake(path("sine.raw"), 1, 8000, {"-e", "unsigned", "-b", "8"}, path("dropped.wav")));
    // The events hold only a pointer to the data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.wav"))});
    // As a drag from a file manager arrives: entering, then dropping.
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the handler has run, so the answer can be read at once. The drop
    // below would be delivered even if the drag were refused, hence the separate check.
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    ASSERT_TRUE(pumpUntil([&] { return playback().isLoaded(); }));
    EXPECT_TRUE(field("portField").startsWith(QStringLiteral("dropped.wav"))) << field("portField").toStdString();
}
}
