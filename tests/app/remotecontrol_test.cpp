// "Fernsteuerung (SCPI)": the window driven over loopback by PyVISA, the real
// client of test benches, while a board streams into the pseudo-terminal;
// and clients that flood, never read or only connect cannot stop it drawing.
#include "acquisition/netsocket.h"
#include "display/scopechart.h"
#include "display/statusfield.h"
#include "display/stepslider.h"
#include "features/analysis/masktest.h"
#include "features/channels/channels.h"
#include "features/connection/wireformatchoice.h"
#include "features/presentation/statusline.h"
#include "features/recording/historybrowser.h"
#include "features/remote/remotecontrol.h"
#include "remote/scpiserver.h"
#include "tests/support/childprocess.h"
#include "tests/support/stream.h"
#include "tests/support/testapp.h"
#include "tests/support/windowfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace {
class RemoteControlTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window->remoteControl().setPort(0); // whatever port is free
        window->remoteControl().setOn(true);
        port = window->remoteControl().listeningPort();
        ASSERT_GT(port, 0);
        press(startButton);
    }

    // A sawtooth 0..249, a period of 250 samples.
    static std::pair<int, int> sawtooth(int index) { return {index % 250, 0}; }

    // A client's socket on the server, or NoSocket.
    SocketHandle connectClient() const
    {
        std::vector<SocketAddress> addresses;
        SocketHandle socket = NoSocket;
        if (systemResolve("127.0.0.1", std::to_string(port), addresses) == 0)
            connectTo(addresses.front(), std::chrono::steady_clock::now() + std::chrono::seconds(5), socket);
        return socket;
    }
    // Sends query and handles events until its answer's line has come; with
    // signal, the board streams it meanwhile.
    std::string ask(SocketHandle socket, const std::string& query, const PairAt& signal = {})
    {
        std::size_t sent = 0;
        EXPECT_EQ(socketSend(socket, reinterpret_cast<const std::uint8_t*>(query.data()), query.size(), sent), 0);
        std::string answer;
        const auto answered = [&] {
            std::array<std::uint8_t, 256> buffer {};
            std::size_t got = 0;
            socketRead(socket, buffer.data(), buffer.size(), got);
            answer.append(buffer.begin(), buffer.begin() + std::ptrdiff_t(got));
            return !answer.empty() && answer.back() == '\n';
        };
        if (signal)
            streamUntil(*pty, index, signal, answered);
        else
            pumpUntil(answered);
        return answer;
    }
    static void send(SocketHandle socket, const std::string& line)
    {
        std::size_t sent = 0;
        EXPECT_EQ(socketSend(socket, reinterpret_cast<const std::uint8_t*>(line.data()), line.size(), sent), 0);
        EXPECT_EQ(sent, line.size());
    }
    // The sawtooth until the window has measured the stream's rate, which the times need.
    bool streamUntilTheRateIsKnown()
    {
        return streamUntil(*pty, index, sawtooth,
            [&] { return window->statusLine().shownFigures(Channel::A).samplesPerSecond.has_value(); });
    }
    // A square of 100 samples a period, 50 at 28 then 50 at 228.
    static std::pair<int, int> square(int index) { return {index % 100 < 50 ? 28 : 228, 0}; }

    int port = 0;
    int index = 0;
};

TEST_F(RemoteControlTest, PyVisaSetsUpTakesASingleShotAndReadsWhatTheWindowShows)
{
    ASSERT_TRUE(streamUntilTheRateIsKnown());
    QProcess client;
    client.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(PELLUMBRA_SOURCE_DIR "/tests/app/scpi_client.py"), QString::number(port)});
    ASSERT_TRUE(client.waitForStarted());
    ASSERT_TRUE(streamUntil(*pty, index, sawtooth, [&] { return client.state() == QProcess::NotRunning; }))
        << client.readAllStandardError().toStdString();
    ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(client.readAllStandardOutput()).object();

    EXPECT_EQ(read["idn"].toString(), QStringLiteral("Pellumbra,Serial Scope,0," PELLUMBRA_VERSION));
    EXPECT_EQ(read["opc"].toString(), "1");
    EXPECT_EQ(read["status"].toString(), "HELD") << "the single shot is held, as the status line says";
    EXPECT_EQ(read["settings"].toString(), "100;POS;SING");
    EXPECT_EQ(window->triggerLevel(), 100) << "the slider moved with the command";
    EXPECT_TRUE(engine().singleShot());
    EXPECT_EQ(engine().triggerMode(), TriggerMode::Rising) << "from falling to positive: the rising edge";
    EXPECT_EQ(read["error"].toString(), "0,\"No error\"");
    EXPECT_EQ(read["acquisition"].toString(), "\"A\";0") << "the two-byte packets drop no frames";

    // The block is 500 samples of what the pty sent, from the trigger on, and the sweep shown.
    const QJsonArray data = read["data"].toArray();
    ASSERT_EQ(data.size(), 500);
    ASSERT_TRUE(window->shownSweep());
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(data[i].toInt(), window->shownSweep()->samples[std::size_t(i)]) << i;
        if (i > 0) {
            ASSERT_EQ(data[i].toInt(), (data[i - 1].toInt() + 1) % 250) << "one after the other at " << i;
        }
    }
    EXPECT_EQ(data[0].toInt(), 101) << "the first sample above the level, where the rising edge fired";
    const QStringList preamble = read["preamble"].toString().split(',');
    ASSERT_EQ(preamble.size(), 4);
    EXPECT_EQ(preamble[0], "500");
    // One sample's time, at the rate the sweep was taken at: the acquisition's
    // may have moved on since.
    const double sweepRate = 1 / preamble[1].toDouble();
    EXPECT_NEAR(sweepRate / read["srate"].toDouble(), 1, 0.05);
    EXPECT_EQ(preamble[2].toDouble(), 0) << "the sweep starts at the trigger";
    EXPECT_NEAR(preamble[3].toDouble(), 5.0 / 256, 1e-9);

    // The figures are the status line's: 0 to 249 bits on 5 V, the mean 124.5 bits.
    const QString shown = window->findChild<StatusField*>("measurementField")->text();
    for (const auto& [name, label] :
        {std::pair {"VMIN", "Min "}, {"VMAX", "Max "}, {"VPP", "Vpp "}, {"VAVerage", "Mittel "}})
        EXPECT_TRUE(shown.contains(label + QString::number(read[name].toDouble(), 'f', 2) + " V"))
            << name << " " << read[name].toDouble() << " in " << shown.toStdString();
    EXPECT_NEAR(read["VPP"].toDouble(), 249 * 5.0 / 256, 1e-6);
    EXPECT_NEAR(sweepRate / read["FREQuency"].toDouble(), 250, 0.01) << "a period of 250 samples";
    EXPECT_NEAR(read["PERiod"].toDouble() * read["FREQuency"].toDouble(), 1, 1e-6);
    EXPECT_NEAR(read["DUTYcycle"].toDouble(), 50, 1);
}

// Averaging from PyVISA: the mean of a noisy signal read as bytes (its
// nearest bits) and as big-endian words, 256ths of a bit, which are the
// window's finer values.
TEST_F(RemoteControlTest, PyVisaReadsTheMeanAsBytesAndAsWords)
{
    const PairAt noisy = [](int i) {
        const std::uint32_t h = std::uint32_t(i) * 2654435761U;
        return std::pair {int(i % 250 / 2 + 60 + (h >> 29)), 0}; // a ramp with 0..7 bits of noise
    };
    ASSERT_TRUE(streamUntil(*pty, index, noisy, [&] { return window->shownSweep().has_value(); }));
    QProcess client;
    client.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(PELLUMBRA_SOURCE_DIR "/tests/app/scpi_average_client.py"), QString::number(port)});
    ASSERT_TRUE(client.waitForStarted());
    ASSERT_TRUE(streamUntil(*pty, index, noisy, [&] { return client.state() == QProcess::NotRunning; }))
        << client.readAllStandardError().toStdString();
    ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(client.readAllStandardOutput()).object();
    EXPECT_EQ(read["acquire"].toString(), "AVER;8");
    EXPECT_EQ(read["error"].toString(), "0,\"No error\"");
    const Sweep& shown = *window->shownSweep();
    ASSERT_FALSE(shown.fine.empty()) << "the mean is shown";
    const QJsonArray bytes = read["bytes"].toArray(), words = read["words"].toArray();
    ASSERT_EQ(bytes.size(), int(shown.samples.size()));
    ASSERT_EQ(words.size(), int(shown.samples.size()));
    int between = 0;
    for (int i = 0; i < words.size(); ++i) {
        EXPECT_EQ(bytes[i].toInt(), shown.samples[std::size_t(i)]) << i;
        EXPECT_EQ(words[i].toInt(), std::lround(shown.fine[std::size_t(i)] * 256)) << i;
        EXPECT_EQ((words[i].toInt() + 128) / 256, bytes[i].toInt()) << "the byte is the word's nearest bit at " << i;
        between += words[i].toInt() % 256 != 0;
    }
    EXPECT_GT(between, words.size() / 2) << "a mean of noise lies between the bits";
    const QStringList preamble = read["preamble"].toString().split(',');
    ASSERT_EQ(preamble.size(), 4);
    EXPECT_NEAR(preamble[3].toDouble(), 5.0 / 256 / 256, 1e-10) << "volts a word's step, to NR3's digits";
}

// A production check over SCPI: a mask made from the square the board sends;
// clean sweeps pass, a glitch on the low plateau every seventh period
// fails, and the counts read back are the window's.
TEST_F(RemoteControlTest, TheMaskTestIsCountedOverScpi)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    ASSERT_TRUE(streamUntil(*pty, index, square, [&] { return window->shownSweep().has_value(); }));
    EXPECT_EQ(ask(socket, ":MASK:CRE;ENAB ON;ENAB?;:SYST:ERR?\n"), "1;0,\"No error\"\n");
    const MaskTest& mask = *window->findChild<MaskTest*>();
    ASSERT_TRUE(streamUntil(*pty, index, square, [&] { return mask.total() >= 5; }));
    EXPECT_EQ(ask(socket, ":MASK:COUN:FAIL?\n"), "0\n") << "the clean square passes";
    const PairAt glitches = [](int i) {
        auto pair = square(i);
        if (i % 100 == 25 && (i / 100) % 7 == 3)
            pair.first = 100; // below the level: no trigger of its own
        return pair;
    };
    ASSERT_TRUE(streamUntil(*pty, index, glitches, [&] { return mask.failed() >= 3 && mask.total() >= 12; }));
    press(stopButton); // no more sweeps while asking
    pumpFor(std::chrono::milliseconds(200));
    const std::string counts = std::to_string(mask.total()) + ';' + std::to_string(mask.failed()) + ';'
        + std::to_string(mask.total() - mask.failed()) + '\n';
    EXPECT_GT(mask.total(), mask.failed()) << "sweeps without a glitch still pass";
    EXPECT_EQ(ask(socket, ":MASK:COUN:TOT?;FAIL?;PASS?\n"), counts);
    EXPECT_EQ(ask(socket, ":MASK:RES;COUN:TOT?;FAIL?\n"), "0;0\n");
    closeSocket(socket);
}

// A board that sends a byte of each of two inputs after a sync word, and
// their sum8: every sweep pairs its channels as they were sent, and each
// frame with a bad sum is dropped and counted, in the status line and over SCPI.
TEST_F(RemoteControlTest, FramedBytesArriveWholeAndEveryDroppedFrameIsCounted)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    window->findChild<Channels*>()->setTwoChannels(true);
    auto* format = window->findChild<WireFormatChoice*>();
    format->setFormatSetting(int(WireFormat::U8));
    format->setFrameSetting(QStringLiteral("AA55"));
    format->setChecksumSetting(int(Checksum::Sum8));
    int frame = 0;
    int broken = 0;
    const auto sendFrames = [&] {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 250; ++i, ++frame) {
            const auto a = std::uint8_t(frame % 250), b = std::uint8_t(249 - frame % 250);
            std::uint8_t sum = std::uint8_t(a + b);
            if (frame % 997 == 500) {
                sum ^= 1;
                ++broken;
            }
            bytes.insert(bytes.end(), {0xAA, 0x55, a, b, sum});
        }
        pty->write(bytes);
        pumpFor(std::chrono::milliseconds(20));
    };
    ASSERT_TRUE(pumpUntil([&] {
        sendFrames();
        return broken == 3 && frame % 997 > 520 && window->shownSweep().has_value();
    }));
    pumpFor(std::chrono::milliseconds(700)); // read, and counted at a tick
    const Sweep& sweep = *window->shownSweep();
    ASSERT_EQ(sweep.samplesB.size(), sweep.samples.size());
    for (std::size_t i = 0; i < sweep.samples.size(); ++i)
        ASSERT_EQ(sweep.samplesB[i], 249 - sweep.samples[i]) << i;
    EXPECT_EQ(ask(socket, ":ACQ:ERR?\n"), "3\n");
    EXPECT_TRUE(window->statusLine().rows().join(' ').contains(QStringLiteral("3 Rahmen verworfen")))
        << window->statusLine().rows().join(' ').toStdString();
    closeSocket(socket);
}

// Frames of valueBytes a value (a byte, or a word low byte first or high
// byte first), each the values at(i); framed by AA 55 and check where one is given.
std::vector<std::uint8_t> binaryFrames(int frames, const std::function<std::vector<int>(int)>& at, int valueBytes,
    bool bigEndian, std::optional<Checksum> check)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < frames; ++i) {
        std::vector<std::uint8_t> payload;
        for (const int v : at(i)) {
            const auto word = std::uint16_t(v);
            const auto low = std::uint8_t(word & 0xFF), high = std::uint8_t(word >> 8);
            if (valueBytes == 1)
                payload.push_back(low);
            else
                payload.insert(payload.end(), {bigEndian ? high : low, bigEndian ? low : high});
        }
        if (check)
            bytes.insert(bytes.end(), {0xAA, 0x55});
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        if (check) {
            std::array<std::uint8_t, 2> sum {};
            Checksums::write(*check, payload.data(), payload.size(), sum.data());
            bytes.insert(bytes.end(), sum.begin(), sum.begin() + std::ptrdiff_t(Checksums::sizeOf(*check)));
        }
    }
    return bytes;
}

// Frames of two words, channels A and B of at(i): low byte first, or high
// byte first; framed by AA 55 and a CRC-16 where asked.
std::vector<std::uint8_t> wordFrames(
    int frames, const std::function<std::pair<int, int>(int)>& at, bool bigEndian, bool framed)
{
    return binaryFrames(
        frames,
        [&](int i) {
            const auto [a, b] = at(i);
            return std::vector {a, b};
        },
        2, bigEndian, framed ? std::optional(Checksum::Crc16) : std::nullopt);
}

// A binary frame of more than two channels, through the pseudo-terminal:
// A and B as ever, C on drawn beside them, each sample at its frame's place;
// a format that holds fewer takes fewer, and the count comes back with one
// that holds it.
TEST_F(RemoteControlTest, BinaryFramesOfMoreThanTwoChannelsAreDrawnBesideAAndB)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    auto* format = window->findChild<WireFormatChoice*>();
    auto* channels = window->findChild<Channels*>();
    struct Case {
        const char* what;
        WireFormat format;
        int channels, step; // channel k is A plus k steps
        int valueBytes;
        std::optional<Checksum> check;
    };
    const Case cases[] = {
        {"u8, four channels, AA55 and sum8", WireFormat::U8, 4, 15, 1, Checksum::Sum8},
        {"u16le, 12 bits, six channels", WireFormat::U16le, 6, 150, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        format->setFormatSetting(int(c.format));
        format->setBitsSetting(12);
        format->setFrameSetting(c.check ? QStringLiteral("AA55") : QString());
        format->setChecksumSetting(int(c.check.value_or(Checksum::None)));
        channels->setCount(c.channels);
        ASSERT_EQ(format->settings().channels, c.channels);
        const int top = c.valueBytes == 1 ? 150 : 3000; // a ramp through the middle of the span
        int frame = 0;
        const auto send = [&] {
            pty->write(binaryFrames(
                300,
                [&](int) {
                    const int a = frame++ % 150 * top / 150;
                    std::vector<int> values(std::size_t(c.channels));
                    for (std::size_t k = 0; k < values.size(); ++k)
                        values[k] = a + int(k) * c.step;
                    return values;
                },
                c.valueBytes, false, c.check));
            pumpFor(std::chrono::milliseconds(20));
        };
        const std::uint64_t before = window->shownSweep() ? window->shownSweep()->number : 0;
        ASSERT_TRUE(pumpUntil([&] {
            send();
            return window->shownSweep() && window->shownSweep()->number > before + 2;
        }));
        const Sweep& sweep = *window->shownSweep();
        ASSERT_EQ(sweep.more.size(), std::size_t(c.channels - 2));
        for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
            ASSERT_EQ(sweep.samplesB[i], sweep.samples[i] + float(c.step)) << i;
            for (std::size_t k = 0; k < sweep.more.size(); ++k)
                ASSERT_EQ(sweep.more[k].at(i), sweep.samples[i] + float(k + 2) * float(c.step)) << i << ' ' << k;
        }
        EXPECT_EQ(chart->channelName(c.channels - 1), defaultChannelName(std::size_t(c.channels - 1)));
        EXPECT_EQ(ask(socket, ":ACQ:ERR?\n"), "0\n");
        // The last channel over SCPI: its label, and its largest value in A's volts.
        const std::string last = std::to_string(c.channels);
        EXPECT_EQ(ask(socket, ":CHAN" + last + ":LAB?\n"),
            '"' + defaultChannelName(std::size_t(c.channels - 1)).toStdString() + "\"\n");
        const double counts = c.valueBytes == 1 ? 256 : 4096;
        const int largest = 149 * top / 150 + (c.channels - 1) * c.step; // A at its highest, as sent
        const double highest = largest * 5 / counts;
        EXPECT_NEAR(std::stod(ask(socket, ":MEAS:VMAX? CHAN" + last + "\n")), highest, 1e-6);
        // A rising trigger on the last channel: each sweep begins where it
        // crosses the level, A (steps below it) still short of it.
        channels->setTriggerSourceSetting(c.channels - 1);
        EXPECT_EQ(ask(socket, ":TRIG:SLOP POS;:TRIG:TYPE?\n"), "EDGE\n");
        const std::uint64_t untriggered = window->shownSweep()->number;
        ASSERT_TRUE(pumpUntil([&] {
            send();
            return window->shownSweep()->number > untriggered + 2;
        }));
        const auto level = float(window->findChild<StepSlider*>("levelSlider")->value());
        EXPECT_GE(window->shownSweep()->more.back().front(), level);
        EXPECT_LT(window->shownSweep()->samples.front(), level);
        const auto* trigger = window->findChild<StatusField*>(QStringLiteral("triggerField"));
        EXPECT_TRUE(
            trigger->text().startsWith(QStringLiteral("Trigger ") + defaultChannelName(std::size_t(c.channels - 1))))
            << trigger->text().toStdString();
        channels->setTriggerSourceSetting(0);
        EXPECT_EQ(ask(socket, ":TRIG:TYPE LEV;:TRIG:TYPE?\n"), "LEV\n");
        pumpFor(std::chrono::milliseconds(200)); // every frame read before the next format
    }
    // Pairs hold two: the count asked for waits for a format that holds it.
    format->setFormatSetting(int(WireFormat::Pairs));
    EXPECT_EQ(format->settings().channels, 2);
    EXPECT_EQ(channels->count(), 6);
    format->setFormatSetting(int(WireFormat::U8));
    EXPECT_EQ(format->settings().channels, 6);
    closeSocket(socket);
}

// 12-bit words on two channels and signed 16-bit words, through the
// pseudo-terminal: the level, the picture and every figure are in the words'
// span and exact, and the remote block scales them to its 16 bits.
TEST_F(RemoteControlTest, WordsReadExactlyInTheirSpan)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    window->findChild<Channels*>()->setTwoChannels(true);
    auto* format = window->findChild<WireFormatChoice*>();
    const auto sendWords = [&](int frames, const std::function<std::pair<int, int>(int)>& at, bool bigEndian,
                               bool framed) { pty->write(wordFrames(frames, at, bigEndian, framed)); };
    const auto number = [&](const char* query) { return std::stod(ask(socket, query)); };
    struct Case {
        const char* what;
        WireFormat format;
        int bits;
        int high, low; // A's square between them, B its mirror about the span's middle
        double low0, counts;
        bool framed;
    };
    const Case cases[] = {
        {"u16le, 12 bits", WireFormat::U16le, 12, 4000, 200, 0, 4096, false},
        {"s16le, 16 bits", WireFormat::S16le, 16, 20000, -20000, -32768, 65536, false},
        {"u16be, 10 bits, AA55 and crc16", WireFormat::U16be, 10, 1000, 20, 0, 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        format->setFormatSetting(int(c.format));
        format->setBitsSetting(c.bits);
        format->setFrameSetting(c.framed ? QStringLiteral("AA55") : QString());
        format->setChecksumSetting(int(c.framed ? Checksum::Crc16 : Checksum::None));
        const auto* slider = window->findChild<StepSlider*>("levelSlider");
        EXPECT_EQ(slider->minimum(), int(c.low0));
        EXPECT_EQ(slider->maximum(), int(c.low0 + c.counts - 1));
        EXPECT_EQ(slider->value(), int(c.low0 + c.counts / 2));
        const int middle = int(c.low0 + c.counts / 2);
        const auto square = [&](int i) {
            const int a = (i % 100) < 50 ? c.high : c.low;
            return std::pair {a, 2 * middle - 1 - a};
        };
        const std::uint64_t before = window->shownSweep() ? window->shownSweep()->number : 0;
        ASSERT_TRUE(pumpUntil([&] {
            sendWords(250, square, c.format == WireFormat::U16be, c.framed);
            pumpFor(std::chrono::milliseconds(20));
            return window->shownSweep() && window->shownSweep()->number > before + 1;
        }));
        const Sweep& sweep = *window->shownSweep();
        ASSERT_EQ(sweep.samples.size(), 500u);
        for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
            ASSERT_TRUE(sweep.samples[i] == Sample(c.high) || sweep.samples[i] == Sample(c.low)) << i;
            ASSERT_EQ(sweep.samplesB[i], Sample(2 * middle - 1) - sweep.samples[i]) << i;
        }
        const double volt = 5 / c.counts;
        EXPECT_NEAR(number(":MEAS:VMAX? CHAN1\n"), c.high * volt, 1e-6);
        EXPECT_NEAR(number(":MEAS:VMIN? CHAN1\n"), c.low * volt, 1e-6);
        EXPECT_NEAR(number(":MEAS:VMAX? CHAN2\n"), (2 * middle - 1 - c.low) * volt, 1e-6);
        // The level in counts of the span, by number and by volts.
        const int level = int(c.low0 + c.counts * 3 / 4);
        EXPECT_EQ(ask(socket, QStringLiteral(":TRIG:LEV %1;:TRIG:LEV?\n").arg(level).toStdString()),
            std::to_string(level) + "\n");
        EXPECT_EQ(slider->value(), level);
        EXPECT_EQ(ask(socket, ":TRIG:LEV 1.25V;:TRIG:LEV?\n"), std::to_string(int(std::round(1.25 / volt))) + "\n");
        EXPECT_EQ(ask(socket, ":ACQ:ERR?\n"), "0\n");
        EXPECT_EQ(ask(socket, QStringLiteral(":TRIG:LEV %1;:SYST:ERR?\n").arg(c.low0 + c.counts).toStdString()),
            "-222,\"Data out of range\"\n");
        // A word a sample, scaled to 16 bits: volts are the word times the increment.
        const std::string block = ask(socket, ":WAV:FORM WORD;:WAV:DATA?\n");
        ASSERT_GE(block.size(), 8u);
        const std::size_t start = 2 + std::size_t(block[1] - '0'); // after "#41000"
        const auto word = std::uint16_t(std::uint8_t(block[start]) << 8 | std::uint8_t(block[start + 1]));
        const double increment = std::stod(
            QString::fromStdString(ask(socket, ":WAV:PRE?\n")).split(QLatin1Char(',')).value(3).toStdString());
        const double first = c.low0 < 0 ? double(std::int16_t(word)) : double(word);
        EXPECT_NEAR(first * increment, sweep.samples[0] * volt, 1e-6);
        EXPECT_EQ(ask(socket, ":WAV:FORM BYTE;*RST;*OPC?\n"), "1\n");
        window->findChild<Channels*>()->setTwoChannels(true);
    }
    closeSocket(socket);
}

// A sketch that prints its readings as text lines, read as text and as
// auto: the values are figures of their own, exact; the span fits them with
// the level at their middle, and widens, keeping the level and the sweeps
// kept, when they grow; a line that is no number is counted and skipped.
TEST_F(RemoteControlTest, TextLinesReadInTheirOwnUnitInASpanThatFollowsThem)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    auto* format = window->findChild<WireFormatChoice*>();
    const auto* slider = window->findChild<StepSlider*>("levelSlider");
    const auto* flow = window->findChild<StatusField*>(QStringLiteral("flowField"));
    auto* history = window->findChild<HistoryBrowser*>();
    history->setCount(1000);
    const auto number = [&](const char* query) { return std::stod(ask(socket, query)); };
    // A square of 100 lines a period between low and high, and a message line.
    int line = 0;
    const auto printSquare = [&](double low, double high, const char* ending) {
        std::string text;
        for (int i = 0; i < 250; ++i, ++line)
            text += QString::number(line % 100 < 50 ? high : low).toStdString() + ending;
        printText(*pty, text + "Messung ok\n");
    };
    const auto sweepsOf = [&](double low, double high, const char* ending) {
        const std::uint64_t before = window->shownSweep() ? window->shownSweep()->number : 0;
        return pumpUntil([&] {
            printSquare(low, high, ending);
            const Sweep* sweep = window->shownSweep() ? &*window->shownSweep() : nullptr;
            return sweep && sweep->number > before + 1
                && std::all_of(sweep->samples.begin(), sweep->samples.end(),
                    [&](Sample s) { return s == Sample(low) || s == Sample(high); });
        });
    };
    for (const WireFormat chosen : {WireFormat::Text, WireFormat::Auto}) {
        SCOPED_TRACE(int(chosen));
        format->setFormatSetting(int(chosen));
        // The level at the middle of the span's 0 to 1023 never triggers
        // values of 10.5 to 50, and goes to their middle, 30.25; a level set
        // within them stays.
        const int level = chosen == WireFormat::Auto ? 40 : 30;
        if (chosen == WireFormat::Auto)
            window->enterTriggerLevel(level);
        pty->write({'7', '.', '5'}); // the end of a line printed before the port opened
        ASSERT_TRUE(pumpUntil([&] {
            printSquare(10.5, 50, "\r\n");
            return slider->maximum() != 1023;
        }));
        ASSERT_TRUE(sweepsOf(10.5, 50, "\r\n"));
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 63) << "10.5 to 50 fit 0 to 63";
        EXPECT_EQ(slider->value(), level);
        EXPECT_EQ(number(":MEAS:VMAX? CHAN1\n"), 50) << "in the values' own unit, not volts";
        EXPECT_EQ(number(":MEAS:VMIN? CHAN1\n"), 10.5);
        EXPECT_EQ(number(":MEAS:VPP? CHAN1\n"), 39.5);
        EXPECT_TRUE(pumpUntil([&] { return flow->text().contains(QStringLiteral("Zeilen übersprungen")); }))
            << flow->text().toStdString();
        EXPECT_FALSE(flow->text().contains(QStringLiteral("verworfen"))) << "a message loses no sample";
        EXPECT_EQ(ask(socket, ":ACQ:ERR?\n"), "0\n");
        // Larger and below 0, with LF alone: the span holds them at the next
        // look, and the level and the sweeps stay.
        ASSERT_TRUE(pumpUntil([&] {
            printSquare(10.5, 50, "\r\n");
            return history->history().size() >= 2;
        }));
        const std::size_t kept = history->history().size();
        ASSERT_TRUE(pumpUntil([&] {
            printSquare(-150, 150, "\n");
            return slider->minimum() < 0;
        }));
        EXPECT_GE(history->history().size(), kept);
        ASSERT_TRUE(sweepsOf(-150, 150, "\n"));
        EXPECT_EQ(slider->minimum(), -256);
        EXPECT_EQ(slider->maximum(), 255);
        EXPECT_EQ(slider->value(), level);
        EXPECT_EQ(number(":MEAS:VMIN? CHAN1\n"), -150);
        // Back to the pairs for the next format: their span and level as at start.
        format->setFormatSetting(int(WireFormat::Pairs));
        EXPECT_EQ(slider->maximum(), 255);
        EXPECT_EQ(slider->value(), 128);
    }
    closeSocket(socket);
}

// Labelled lines on two channels name their traces, their readouts and the
// trigger's source over SCPI too; a third and a fourth value a line are
// drawn beside them.
TEST_F(RemoteControlTest, TextLinesNameTheirChannelsAndBringMoreThanTwo)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    auto* format = window->findChild<WireFormatChoice*>();
    const auto* flow = window->findChild<StatusField*>(QStringLiteral("flowField"));
    // Labelled lines on two channels name their traces, their readouts and
    // the trigger's source; a quote in a label is doubled in the answer's string.
    window->findChild<Channels*>()->setTwoChannels(true);
    format->setFormatSetting(int(WireFormat::Text));
    std::string labelled;
    for (int i = 0; i < 100; ++i)
        labelled += i < 50 ? "temp:21.5,li\"ght:300\n" : "temp:20,li\"ght:100\n";
    const auto printLabelled = [&] { printText(*pty, labelled); };
    ASSERT_TRUE(pumpUntil([&] {
        printLabelled();
        return chart->channelName(0) == QStringLiteral("temp");
    }));
    EXPECT_EQ(chart->channelName(1), QStringLiteral("li\"ght"));
    const auto fieldText
        = [&](const char* name) { return window->findChild<StatusField*>(QLatin1String(name))->text(); };
    EXPECT_TRUE(pumpUntil([&] {
        printLabelled();
        return fieldText("measurementFieldB").startsWith(QStringLiteral("li\"ght  Vpp 200.00"));
    })) << fieldText("measurementFieldB").toStdString();
    EXPECT_TRUE(fieldText("measurementField").startsWith(QStringLiteral("temp  Vpp 1.50")));
    EXPECT_TRUE(fieldText("triggerField").startsWith(QStringLiteral("Trigger temp ")))
        << fieldText("triggerField").toStdString();
    EXPECT_EQ(ask(socket, ":CHAN1:LAB?\n"), "\"temp\"\n");
    EXPECT_EQ(ask(socket, ":CHAN2:LAB?\n"), "\"li\"\"ght\"\n");
    // A third and a fourth value a line are drawn as C and D beside A and B,
    // each sample at its line's place: C twice A, D one above B.
    const std::string four = textLines(100, [](int i) {
        const int a = i < 50 ? 25 : 20, b = i < 50 ? 300 : 100;
        return std::vector {a, b, 2 * a, b + 1};
    });
    const auto printFour = [&] { printText(*pty, four); };
    const std::uint64_t before = window->shownSweep()->number;
    ASSERT_TRUE(pumpUntil([&] {
        printFour();
        return window->shownSweep()->number > before + 2 && window->shownSweep()->more.size() == 2;
    }));
    const Sweep& sweep = *window->shownSweep();
    ASSERT_EQ(sweep.samples.size(), 500u);
    for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
        ASSERT_EQ(sweep.more[0].at(i), 2 * sweep.samples[i]) << i;
        ASSERT_EQ(sweep.more[1].at(i), sweep.samplesB[i] + 1) << i;
    }
    EXPECT_EQ(chart->channelName(2), QStringLiteral("C"));
    EXPECT_EQ(ask(socket, ":CHAN3:LAB?\n"), "\"C\"\n");
    EXPECT_EQ(std::stod(ask(socket, ":MEAS:VMAX? CHAN3\n")), 50) << "in the values' own unit";
    EXPECT_FALSE(flow->text().contains(QStringLiteral("nicht gezeigt"))) << flow->text().toStdString();
    // With one channel, the three others are named as not shown.
    window->findChild<Channels*>()->setTwoChannels(false);
    EXPECT_TRUE(pumpUntil([&] {
        printFour();
        return window->shownSweep() && flow->text().contains(QStringLiteral("3 Kanäle nicht gezeigt"));
    })) << flow->text().toStdString();
    ASSERT_TRUE(window->shownSweep());
    EXPECT_TRUE(window->shownSweep()->more.empty());
    format->setFormatSetting(int(WireFormat::Pairs));
    EXPECT_EQ(chart->channelName(0), QStringLiteral("A")) << "the pairs name none";
    EXPECT_EQ(ask(socket, ":CHAN2:LAB?\n"), "\"B\"\n");
    closeSocket(socket);
}

// A board that switches from pairs to framed single bytes while the window
// runs, and loses one byte inside a frame: the sweeps after the switch pair
// their channels as sent, and the one lost byte costs one frame.
TEST_F(RemoteControlTest, AFormatChangedMidStreamAndALostByteCostOneFrame)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    window->findChild<Channels*>()->setTwoChannels(true);
    const PairAt mirrored = [](int i) { return std::pair {i % 250, 249 - i % 250}; };
    ASSERT_TRUE(streamUntil(*pty, index, mirrored, [&] { return window->shownSweep().has_value(); }));
    auto* format = window->findChild<WireFormatChoice*>();
    format->setFormatSetting(int(WireFormat::U8));
    format->setFrameSetting(QStringLiteral("AA55"));
    format->setChecksumSetting(int(Checksum::Sum8));
    const std::uint64_t before = window->shownSweep()->number;
    int frame = 0;
    const auto sendFrames = [&] {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 250; ++i, ++frame) {
            const auto a = std::uint8_t(frame % 250), b = std::uint8_t(249 - frame % 250);
            bytes.insert(bytes.end(), {0xAA, 0x55, a, b, std::uint8_t(a + b)});
            if (frame == 1000)
                bytes.erase(bytes.end() - 2); // B's byte never came
        }
        pty->write(bytes);
        pumpFor(std::chrono::milliseconds(20));
    };
    ASSERT_TRUE(pumpUntil([&] {
        sendFrames();
        return frame > 1500 && window->shownSweep()->number > before + 2;
    }));
    pumpFor(std::chrono::milliseconds(700));
    const Sweep& sweep = *window->shownSweep();
    for (std::size_t i = 0; i < sweep.samples.size(); ++i)
        ASSERT_EQ(sweep.samplesB[i], 249 - sweep.samples[i]) << i;
    EXPECT_EQ(ask(socket, ":ACQ:ERR?\n"), "1\n");
    closeSocket(socket);
}

// Settings made in the window are what the commands read back.
TEST_F(RemoteControlTest, TheWindowsOwnSettingsAreReadBack)
{
    const SocketHandle socket = connectClient();
    ASSERT_NE(socket, NoSocket);
    window->enterTriggerLevel(77);
    window->findChild<QAction*>("fallingTrigger")->trigger();
    window->findChild<QAction*>("autoRun")->trigger();
    EXPECT_EQ(ask(socket, ":TRIG:LEV?;SLOP?;MODE?\n"), "77;NEG;AUTO\n");
    window->findChild<QAction*>("remoteControl")->trigger();
    EXPECT_FALSE(window->remoteControl().isOn());
    EXPECT_EQ(window->remoteControl().listeningPort(), 0);
    closeSocket(socket);
}

// A client that floods, one that never reads its answers and fifty that
// connect and drop at once, together: the window goes on taking the stream and
// drawing, the flooder's answers are all right, and a new client is served.
TEST_F(RemoteControlTest, MisbehavingClientsCannotStopTheWindow)
{
    const std::size_t memoryBefore = residentBytes();
    std::atomic<bool> done {false};
    std::atomic<int> answered {0}, wrong {0};
    std::thread flooder([&] {
        const SocketHandle socket = connectClient();
        const std::string line = "*IDN?;:TRIG:LEV?\n";
        const std::string expected = "Pellumbra,Serial Scope,0," PELLUMBRA_VERSION ";128\n";
        std::string pending, outgoing;
        while (!done) {
            // The socket takes what fits: the rest of a line goes out next
            // time, so that every line arrives whole.
            if (outgoing.empty())
                outgoing = line;
            std::size_t sent = 0;
            socketSend(socket, reinterpret_cast<const std::uint8_t*>(outgoing.data()), outgoing.size(), sent);
            outgoing.erase(0, sent);
            std::array<std::uint8_t, 4096> buffer {};
            std::size_t got = 0;
            socketRead(socket, buffer.data(), buffer.size(), got);
            pending.append(buffer.begin(), buffer.begin() + std::ptrdiff_t(got));
            for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
                (pending.compare(0, end + 1, expected) == 0 ? answered : wrong)++;
                pending.erase(0, end + 1);
            }
        }
        closeSocket(socket);
    });
    std::thread neverReads([&] {
        const SocketHandle socket = connectClient();
        const std::string line = ":WAV:DATA?;DATA?;DATA?;DATA?\n";
        while (!done) {
            std::size_t sent = 0;
            socketSend(socket, reinterpret_cast<const std::uint8_t*>(line.data()), line.size(), sent);
            if (sent == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5)); // its own queue is full
        }
        closeSocket(socket);
    });
    // The two are in before the fifty come: beyond MaxClients at once, a
    // newcomer is turned away.
    EXPECT_TRUE(pumpUntil([&] { return window->remoteControl().clientCount() == 2; }));
    std::thread dropping([&] {
        for (int i = 0; i < 50; ++i)
            closeSocket(connectClient());
    });

    // The repaint probe: frames drawn, and the longest wait of a 10 ms timer.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0, longestGap = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    probe.start(10);
    const std::uint64_t framesBefore = chart->frameCount();
    const std::uint64_t sweepsBefore = engine().sweepCount();
    // Each period a little higher than the one before: every sweep differs, so
    // each is painted, as a steady one need not be.
    const auto rising = [](int i) { return std::pair<int, int> {i % 250 + i / 250 % 4, 0}; };
    streamUntil(*pty, index, rising, [&] { return clock.elapsed() > 2000; });
    dropping.join();
    streamUntil(*pty, index, rising, [&] { return clock.elapsed() > 3000; });
    const std::uint64_t frames = chart->frameCount() - framesBefore;
    const std::uint64_t sweeps = engine().sweepCount() - sweepsBefore;
    const std::size_t memoryAfter = residentBytes();
    [[maybe_unused]] const std::size_t memoryGrown = memoryAfter - std::min(memoryBefore, memoryAfter);
    done = true;
    flooder.join();
    neverReads.join();

    EXPECT_GT(sweeps, 10u) << "the stream was taken";
    EXPECT_GT(frames, 5u) << "and drawn";
    EXPECT_LT(longestGap, 2000) << "the event loop never stood still for seconds";
    // The unread answers wait within their bound (4 MiB), not in a growing
    // queue. Under AddressSanitizer, its quarantine of freed memory hides it.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(memoryGrown, std::size_t(32) << 20) << memoryGrown;
#endif
    EXPECT_GT(answered, 100);
    EXPECT_EQ(wrong, 0);
    // Served as if nothing had happened, and every client gone is forgotten.
    const SocketHandle socket = connectClient();
    EXPECT_EQ(ask(socket, "*IDN?\n"), "Pellumbra,Serial Scope,0," PELLUMBRA_VERSION "\n");
    closeSocket(socket);
    EXPECT_TRUE(pumpUntil([&] { return window->remoteControl().clientCount() == 0; }));
}

// A client that hangs up right after a command that starts or stops the
// acquisition: the command runs from the event loop after it has returned,
// so the session can go at any time, and the window goes on.
TEST_F(RemoteControlTest, AClientThatHangsUpAfterStartOrStopCannotCrashTheWindow)
{
    for (const char* line : {":STOP\n", ":RUN;:STOP\n", ":RUN\n", ":RUN;:SING;*WAI;*IDN?\n"}) {
        for (int round = 0; round < 3; ++round) {
            const SocketHandle socket = connectClient();
            ASSERT_NE(socket, NoSocket);
            send(socket, line);
            closeSocket(socket);
            const auto begin = std::chrono::steady_clock::now();
            streamUntil(*pty, index, sawtooth,
                [&] { return std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(150); });
        }
        EXPECT_TRUE(pumpUntil([&] { return window->remoteControl().clientCount() == 0; })) << line;
    }
    const SocketHandle socket = connectClient();
    EXPECT_EQ(ask(socket, ":RUN;*IDN?\n"), "Pellumbra,Serial Scope,0," PELLUMBRA_VERSION "\n");
    EXPECT_TRUE(window->serialPort().isOpen());
    closeSocket(socket);
}

// A single shot longer than a quarter second is drawn as it fills; *OPC?
// answers once it is whole, and every answer is of the whole sweep.
TEST_F(RemoteControlTest, OperationCompleteWaitsForALongSingleShotToBeWhole)
{
    ASSERT_TRUE(streamUntilTheRateIsKnown());
    const SocketHandle socket = connectClient();
    EXPECT_EQ(ask(socket, ":TIM:LENG 20000;:SING;*OPC?\n", sawtooth), "1\n");
    const QString answer = QString::fromStdString(ask(socket, ":TRIG:STAT?;:WAV:PRE?;:MEAS:VPP?\n", sawtooth));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("HELD;20000,"))) << answer.toStdString();
    ASSERT_TRUE(window->shownSweep());
    EXPECT_EQ(window->shownSweep()->samples.size(), 20000u);
    EXPECT_NEAR(answer.section(QLatin1Char(';'), 2).toDouble(), 249 * 5.0 / 256, 1e-6);
    EXPECT_EQ(ask(socket, ":SYST:ERR?\n"), "0,\"No error\"\n");
    closeSocket(socket);
}

// A held shot's figures are of its capture: they stay while the stream's
// rate moves on, which :ACQuire:SRATe? follows.
TEST_F(RemoteControlTest, AHeldShotKeepsItsFiguresWhileTheRateMoves)
{
    ASSERT_TRUE(streamUntilTheRateIsKnown());
    const SocketHandle socket = connectClient();
    EXPECT_EQ(ask(socket, ":SING;*OPC?\n", sawtooth), "1\n");
    const std::string figures = ask(socket, ":MEAS:FREQ?;PER?;RIS?;:WAV:PRE?\n");
    const double rate = std::stod(ask(socket, ":ACQ:SRAT?\n"));
    // Half the pace, 250 samples every 40 ms, until the stream's rate has
    // moved with it, which takes the clock a few seconds.
    const bool moved = pumpUntil(
        [&] {
            std::vector<std::uint8_t> chunk;
            for (int i = 0; i < 250; ++i, ++index) {
                chunk.push_back(std::uint8_t(sawtooth(index).first));
                chunk.push_back(0);
            }
            pty->write(chunk);
            pumpFor(std::chrono::milliseconds(40));
            return std::stod(ask(socket, ":ACQ:SRAT?\n")) / rate < 0.6;
        },
        std::chrono::seconds(15));
    EXPECT_TRUE(moved) << "the stream's rate follows its pace";
    EXPECT_EQ(ask(socket, ":TRIG:STAT?\n"), "HELD\n");
    EXPECT_EQ(ask(socket, ":MEAS:FREQ?;PER?;RIS?;:WAV:PRE?\n"), figures);
    closeSocket(socket);
}

// A board paced at 5760 samples a second by its own clock: after 10 s the
// rate every figure uses is the board's within 0.05 %, and twenty shots'
// frequencies and the counter's read the true 57.6 Hz within 0.1 %.
TEST_F(RemoteControlTest, TheRateSettlesToTheBoardsAndEveryFrequencyHoldsIt)
{
    std::atomic<bool> done {false};
    std::thread board([this, &done] {
        const auto begin = std::chrono::steady_clock::now();
        int sent = 0;
        for (int k = 1; !done; ++k) {
            // 5 ms steps of 28.8 samples: the fraction carried.
            const int due = k * 5760 / 200;
            std::vector<std::uint8_t> chunk;
            for (; sent < due; ++sent) {
                chunk.push_back(std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * sent / 100))));
                chunk.push_back(0);
            }
            pty->write(chunk);
            std::this_thread::sleep_until(begin + std::chrono::milliseconds(5 * k));
        }
    });
    pumpFor(std::chrono::milliseconds(10500));
    const SocketHandle socket = connectClient();
    const double rate = std::stod(ask(socket, ":ACQ:SRAT?\n"));
    std::vector<std::pair<double, double>> shots;
    for (int shot = 0; shot < 20; ++shot) {
        ASSERT_EQ(ask(socket, ":SING;*OPC?\n"), "1\n");
        const QString figures = QString::fromStdString(ask(socket, ":MEAS:FREQ?;COUN?\n"));
        shots.emplace_back(figures.section(';', 0, 0).toDouble(), figures.section(';', 1, 1).toDouble());
    }
    const QString named = window->findChild<StatusField*>("triggerField")->text();
    done = true;
    board.join();
    closeSocket(socket);
    EXPECT_NEAR(rate / 5760, 1, 0.0005) << rate;
    for (const auto& [frequency, counted] : shots) {
        EXPECT_NEAR(frequency / 57.6, 1, 0.001) << frequency;
        EXPECT_NEAR(counted / 57.6, 1, 0.001) << counted;
    }
    // The trigger field names the same rate, as measured, with its uncertainty.
    const QRegularExpressionMatch shown
        = QRegularExpression(QStringLiteral("([0-9.]+) Samples/s gemessen \u00B1")).match(named);
    ASSERT_TRUE(shown.hasMatch()) << named.toStdString();
    EXPECT_NEAR(shown.captured(1).toDouble() / 5760, 1, 0.0005) << named.toStdString();
}

// Bench semantics: SLOPe POSitive is the rising edge (on a square the sweep
// starts at a low-to-high step, not anywhere in a high phase); :RUN leaves
// single shot; a channel that is not there answers the not-a-number.
TEST_F(RemoteControlTest, SlopeRunAndMissingChannelsAnswerAsABenchScope)
{
    const SocketHandle socket = connectClient();
    EXPECT_EQ(ask(socket, "*RST;:TRIG:TYPE?\n"), "LEV\n");
    EXPECT_EQ(ask(socket, ":TRIG:LEV 128;SLOP POS;TYPE?;:SING;*OPC?\n", square), "EDGE;1\n");
    EXPECT_EQ(engine().triggerMode(), TriggerMode::Rising);
    ASSERT_TRUE(window->shownSweep());
    const std::vector<Sample>& samples = window->shownSweep()->samples;
    ASSERT_EQ(samples.size(), 500u);
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], i % 100 < 50 ? 228 : 28) << i;

    EXPECT_EQ(ask(socket, ":RUN;:TRIG:MODE?\n", square), "NORM\n");
    EXPECT_FALSE(engine().singleShot());
    // Sweeps go on, and the status line has had its second to say so.
    const std::uint64_t sweeps = engine().sweepCount();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(streamUntil(*pty, index, square, [&] {
        return engine().sweepCount() > sweeps + 3
            && std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(1200);
    }));
    EXPECT_EQ(ask(socket, ":TRIG:STAT?\n", square), "TRIG\n");
    // The square's harmonics: no even one, the third at -9.5 dBc.
    const QStringList levels
        = QString::fromStdString(ask(socket, ":SPECtrum:HARMonics?\n")).trimmed().split(QLatin1Char(','));
    ASSERT_EQ(levels.size(), 9);
    for (int k = 2; k <= 10; k += 2)
        EXPECT_TRUE(levels[k - 2] == "9.91E+37" || levels[k - 2].toDouble() < -60)
            << k << ": " << levels[k - 2].toStdString();
    EXPECT_NEAR(levels[1].toDouble(), 20 * std::log10(std::sin(M_PI / 100) / std::sin(3 * M_PI / 100)), 0.1);

    EXPECT_EQ(ask(socket, ":MEAS:FREQ? CHAN2;:WAV:DATA? CHAN2;:SYST:ERR?;ERR?\n"),
        "9.91E+37;#10;-221,\"Settings conflict\";-221,\"Settings conflict\"\n");
    // A time below the resolution (two samples) answers the resolution, and says so.
    const QString rise = QString::fromStdString(ask(socket, ":MEAS:RIS?;:WAV:PRE?;:SYST:ERR?\n"));
    EXPECT_NEAR(rise.section(';', 0, 0).toDouble() / rise.section(';', 1, 1).section(',', 1, 1).toDouble(), 2, 1e-4);
    EXPECT_TRUE(rise.section(';', 2).startsWith(QStringLiteral("-231,\"Data questionable;"))) << rise.toStdString();
    closeSocket(socket);
}

// What goes wrong in a start goes to the client's queue and the status
// line, never to a box that waits for a person.
TEST_F(RemoteControlTest, AStartThatFailsAnswersInTheErrorQueue)
{
    press(stopButton);
    window->enterPort(QStringLiteral("/dev/pellumbra-no-such-port"));
    const SocketHandle socket = connectClient();
    const std::string error = ask(socket, ":RUN;:SYST:ERR?\n");
    EXPECT_EQ(error.rfind("-200,\"Execution error;", 0), 0u) << error;
    EXPECT_TRUE(window->findChild<StatusField*>("readoutField")->text().contains(QStringLiteral("Fernsteuerung")));
    EXPECT_TRUE(takeErrorBoxes().empty());
    closeSocket(socket);
    window->enterPort(QStringLiteral("3"));
}

// Ten clients that connect and say nothing: two find every place taken; once
// the others have been quiet past the idle limit, a new client takes the
// place of the one quiet longest, and one that spoke meanwhile keeps its own.
TEST_F(RemoteControlTest, IdleClientsGiveWayToANewOne)
{
    window->remoteControl().setIdleLimit(std::chrono::milliseconds(400));
    std::vector<SocketHandle> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(connectClient());
        pumpFor(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(pumpUntil([&] { return window->remoteControl().clientCount() == ScpiServer::MaxClients; }));
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(window->remoteControl().clientCount(), ScpiServer::MaxClients);
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(ask(idle.front(), "*IDN?\n"), "Pellumbra,Serial Scope,0," PELLUMBRA_VERSION "\n")
        << "the first spoke just now";
    const SocketHandle newcomer = connectClient();
    EXPECT_EQ(ask(newcomer, "*IDN?\n"), "Pellumbra,Serial Scope,0," PELLUMBRA_VERSION "\n");
    EXPECT_EQ(window->remoteControl().clientCount(), ScpiServer::MaxClients);
    EXPECT_EQ(ask(idle.front(), "*OPC?\n"), "1\n") << "the one that spoke kept its place";
    for (SocketHandle socket : idle)
        closeSocket(socket);
    closeSocket(newcomer);
}

// The example logger: each row a shot's own figures; with no data flowing,
// it says so and ends, instead of logging the sweep held from before.
TEST_F(RemoteControlTest, TheExampleLoggerTakesShotsAndRefusesWithoutData)
{
    ASSERT_TRUE(streamUntilTheRateIsKnown());
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("shots.csv"));
    const QString resource = QStringLiteral("TCPIP::127.0.0.1::%1::SOCKET").arg(port);
    QProcess logger;
    const QString script = QStringLiteral(PELLUMBRA_SOURCE_DIR "/examples/scpi/pellumbra_log.py");
    logger.start(QStringLiteral("/usr/bin/python3"),
        {script, QStringLiteral("--resource"), resource, QStringLiteral("--shots"), QStringLiteral("5"),
            QStringLiteral("--level"), QStringLiteral("100"), QStringLiteral("--output"), csv});
    ASSERT_TRUE(logger.waitForStarted());
    ASSERT_TRUE(streamUntil(*pty, index, sawtooth, [&] { return logger.state() == QProcess::NotRunning; }))
        << logger.readAllStandardError().toStdString();
    ASSERT_EQ(logger.exitCode(), 0) << logger.readAllStandardError().toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(file.readAll()).trimmed().split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 6) << rows.join('|').toStdString();
    const double rate = *window->statusLine().shownFigures(Channel::A).samplesPerSecond;
    for (int shot = 1; shot <= 5; ++shot) {
        const QStringList cells = rows[shot].split(',');
        ASSERT_EQ(cells.size(), 3);
        EXPECT_NEAR(cells[1].toDouble() / (rate / 250), 1, 0.05) << rows[shot].toStdString();
        EXPECT_NEAR(cells[2].toDouble(), 249 * 5.0 / 256, 1e-6);
    }

    press(stopButton);
    pumpFor(std::chrono::milliseconds(1500)); // the last second held no data
    const auto begin = std::chrono::steady_clock::now();
    logger.start(QStringLiteral("/usr/bin/python3"),
        {script, QStringLiteral("--resource"), resource, QStringLiteral("--output"), folder.filePath("none.csv")});
    ASSERT_TRUE(pumpUntil([&] { return logger.state() == QProcess::NotRunning; }, std::chrono::seconds(15)));
    EXPECT_EQ(logger.exitCode(), 1);
    const QByteArray said = logger.readAllStandardError();
    EXPECT_TRUE(said.contains("no data flows")) << said.toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
}
}
