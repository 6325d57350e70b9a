// The SCPI session and its commands against an instrument that keeps its
// settings: the standard errors, the short and long forms, chains and their
// answers, the waveform block, the wait for a single shot, and the bounds.
#include "remote/scpisession.h"
#include "tests/fuzz/scpicheck.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A byte block's samples: after "#3" and its three digits, before the newline.
std::vector<Sample> samplesOfBlock(const std::string& block)
{
    const std::vector<std::uint8_t> bytes(block.begin() + 5, block.end() - 1);
    return {bytes.begin(), bytes.end()};
}
class ScpiTest : public ::testing::Test {
protected:
    // Sends lines and returns what came back.
    std::string send(const std::string& lines)
    {
        session.receive(lines.data(), lines.size());
        while (session.work(ScpiServerBudget)) { }
        std::string answer = session.output();
        session.output().clear();
        return answer;
    }
    std::string error() { return send(":SYST:ERR?\n"); }

    static constexpr int ScpiServerBudget = 200;
    FakeInstrument instrument;
    ScpiSession session {instrument};
};

TEST_F(ScpiTest, EachFaultGivesItsStandardErrorAndChangesNothing)
{
    instrument.showSweep();
    const struct {
        std::string line;
        const char* error;
    } cases[] = {
        {":FOO:BAR", "-113,\"Undefined header\""},
        {":TRIG:STAT", "-113,\"Undefined header\""}, // a query's header without '?'
        {":TRIG:LEV", "-109,\"Missing parameter\""},
        {":TRIG:LEV 1,2", "-108,\"Parameter not allowed\""},
        {"*IDN? 3", "-108,\"Parameter not allowed\""},
        {":TRIG:SLOP SIDEWAYS", "-141,\"Invalid character data\""},
        {":TRIG:LEV 300", "-222,\"Data out of range\""},
        {":TRIG:LEV -0.1V", "-222,\"Data out of range\""},
        {":TIM:LENG 5", "-222,\"Data out of range\""},
        {":TIM:PRET 100", "-222,\"Data out of range\""},
        {":TRIG:LEV 3A", "-131,\"Invalid suffix\""},
        {":TRIG:LEV abc", "-104,\"Data type error\""},
        {":TRIG::LEV 1", "-102,\"Syntax error\""},
        {":TRIG:LEV \"12", "-102,\"Syntax error\""},
        {";:TRIG:LEV 1", "-102,\"Syntax error\""}, // an empty unit: the rest of the line is dropped
        {std::string("\x01:RUN"), "-101,\"Invalid character\""},
        {":MEAS:VPP? CHAN2", "-221,\"Settings conflict\""}, // B is off
        {":MEAS:VPP? CHAN9", "-222,\"Data out of range\""},
        {":MEAS:VPP? FOO", "-141,\"Invalid character data\""},
        {":CHAN9:LAB?", "-114,\"Header suffix out of range\""},
        {":TRIG:LEV " + std::string(70000, '9'), "-363,\"Input buffer overrun\""},
    };
    for (const auto& c : cases) {
        const std::string answer = send(c.line + '\n');
        EXPECT_TRUE(answer.empty() || c.line.find('?') != std::string::npos) << c.line << ": " << answer;
        EXPECT_EQ(error(), std::string(c.error) + '\n') << c.line.substr(0, 40);
        EXPECT_EQ(error(), "0,\"No error\"\n") << c.line.substr(0, 40);
        EXPECT_EQ(instrument.level, 128) << c.line.substr(0, 40);
        EXPECT_EQ(instrument.edge, ScpiSlope::Positive) << c.line.substr(0, 40);
        EXPECT_EQ(instrument.runs, 0) << c.line.substr(0, 40);
    }
    // The queue keeps the oldest, and says when it ran over.
    for (int i = 0; i < 25; ++i)
        send(":FOO\n");
    for (std::size_t i = 0; i + 1 < ScpiErrorQueue::Capacity; ++i)
        EXPECT_EQ(error(), "-113,\"Undefined header\"\n");
    EXPECT_EQ(error(), "-350,\"Queue overflow\"\n");
    EXPECT_EQ(error(), "0,\"No error\"\n");
    send(":FOO\n*CLS\n");
    EXPECT_EQ(error(), "0,\"No error\"\n");
}

TEST_F(ScpiTest, ShortAndLongFormsChainsAndAnswersInOrder)
{
    EXPECT_EQ(send(":CHAN1:LAB?;:CHANNEL2:LABEL?;:chan:lab?;:ACQ:ERR?\n"), "\"A\";\"B\";\"A\";3\n");
    EXPECT_EQ(send("*IDN?\n"), "Pellumbra,Serial Scope,0,9.8.7\n");
    // Long and short, any case; a unit without ':' goes on in the branch before it.
    send(":trigger:level 100;slope neg;:TIM:LENG 1000;pretrigger 10\n");
    EXPECT_EQ(instrument.level, 100);
    EXPECT_EQ(instrument.edge, ScpiSlope::Negative);
    EXPECT_EQ(instrument.samples, 1000);
    EXPECT_EQ(instrument.percent, 10);
    EXPECT_EQ(send(":TRIG:LEV?;SLOP?;:TIMebase:LENGth?;*IDN?;:TIM:PRET?\n"),
        "100;NEG;1000;Pellumbra,Serial Scope,0,9.8.7;10\n");
    EXPECT_EQ(send(":TRIGG:LEV 1\n:SYST:ERR?\n"), "-113,\"Undefined header\"\n") << "neither short nor long";
    // Volts on the trigger source's scale, 5 V over 256 bits.
    for (const auto& [text, bits] : {std::pair {"2.5V", 128}, {"1250 mV", 64}, {"+4.99 v", 255}, {"77.4", 77}}) {
        send(std::string(":TRIG:LEV ") + text + '\n');
        EXPECT_EQ(instrument.level, bits) << text;
    }
    for (const auto& [text, mode] :
        {std::pair {"AUTO", ScpiSweepMode::Auto}, {"sing", ScpiSweepMode::Single}, {"NORMAL", ScpiSweepMode::Normal}}) {
        send(std::string(":TRIG:MODE ") + text + '\n');
        EXPECT_EQ(instrument.mode, mode) << text;
    }
    EXPECT_EQ(send(":TRIG:MODE?;STAT?;:ACQ:SRAT?;:SYST:VERS?\n"), "NORM;WAIT;1.000000E+03;1999.0\n");
    send(":RUN;:STOP;:STOP;:AUT\n");
    EXPECT_EQ(instrument.runs, 1);
    EXPECT_EQ(instrument.stops, 2);
    EXPECT_EQ(instrument.autosets, 1);
    send("*RST\n");
    EXPECT_EQ(instrument.resets, 1);
    EXPECT_EQ(error(), "0,\"No error\"\n");
}

// Averaging and the waveform's words: the type and count, and a mean's
// finer values as 256ths of a bit, most significant byte first.
TEST_F(ScpiTest, AveragingAndWordsCarryTheMeansFinerValues)
{
    send(":ACQ:TYPE AVER;COUN 64\n");
    EXPECT_EQ(instrument.acquisition, ScpiAcquireType::Average);
    EXPECT_EQ(send(":ACQuire:TYPE?;COUNt?\n"), "AVER;64\n");
    send(":ACQ:COUN 1\n");
    EXPECT_EQ(error(), "-222,\"Data out of range\"\n");
    send(":ACQ:COUN 257\n");
    EXPECT_EQ(error(), "-222,\"Data out of range\"\n");
    EXPECT_EQ(instrument.averages, 64);

    instrument.showSweep(4);
    instrument.sweep->fine = {0.5f, 1.25f, 255.99f, 2};
    const std::string bytes {0, 0, 1, 1}; // the showSweep() ramp's samples
    EXPECT_EQ(send(":WAV:DATA?\n"), "#14" + bytes + '\n') << "bytes: the samples, the nearest bits";
    send(":WAVeform:FORMat WORD\n");
    EXPECT_EQ(send(":WAV:FORM?\n"), "WORD\n");
    const std::string words = send(":WAV:DATA?\n");
    const std::string expected {0, char(0x80), 1, 0x40, char(0xFF), char(0xFD), 2, 0};
    EXPECT_EQ(words, "#18" + expected + '\n');
    const std::string preamble = send(":WAV:PRE?\n");
    EXPECT_EQ(preamble.substr(preamble.rfind(',') + 1), "7.629395E-05\n") << "5 V over 65536 steps";
    send(":WAV:FORM ASCII\n");
    EXPECT_EQ(error(), "-141,\"Invalid character data\"\n");
}

// The mask commands: made from the sweep shown, on only with a mask, the
// three-node count queries, the reset, and their faults.
TEST_F(ScpiTest, TheMaskIsMadeEnabledCountedAndReset)
{
    send(":MASK:CRE\n");
    EXPECT_EQ(error(), "-230,\"Data corrupt or stale\"\n") << "no sweep yet";
    send(":MASK:ENAB ON\n");
    EXPECT_EQ(error(), "-221,\"Settings conflict\"\n") << "no mask yet";
    EXPECT_EQ(send(":MASK:ENAB?\n"), "0\n");
    instrument.showSweep();
    send(":MASK:CREate;ENABle 1;TOLerance 12\n");
    EXPECT_EQ(error(), "0,\"No error\"\n");
    EXPECT_EQ(send(":MASK:ENABle?;TOL?;COUNt:TOTal?;:MASK:COUN:FAIL?;:mask:count:pass?\n"), "1;12;12;3;9\n");
    send(":MASK:RES\n");
    EXPECT_EQ(send(":MASK:COUN:TOT?;FAIL?\n"), "0;0\n");
    send(":MASK:ENAB OFF\n");
    EXPECT_FALSE(instrument.masking);
    for (const auto& [line, fault] : {std::pair {":MASK:ENAB MAYBE", "-141,\"Invalid character data\""},
             {":MASK:TOL 256", "-222,\"Data out of range\""}, {":MASK:COUN:TOT", "-113,\"Undefined header\""},
             {":MASK:COUN?", "-113,\"Undefined header\""}}) {
        send(std::string(line) + '\n');
        EXPECT_EQ(error(), std::string(fault) + '\n') << line;
    }
    EXPECT_EQ(instrument.tolerance, 12);
}

TEST_F(ScpiTest, MeasurementsAndTheWaveformReadTheSweepShown)
{
    // Without a sweep: SCPI's not-a-number and "stale", an empty block.
    EXPECT_EQ(send(":MEAS:VPP?\n"), "9.91E+37\n");
    EXPECT_EQ(error(), "-230,\"Data corrupt or stale\"\n");
    EXPECT_EQ(send(":WAV:DATA?\n"), "#10\n");
    EXPECT_EQ(error(), "-230,\"Data corrupt or stale\"\n");

    instrument.two = true;
    instrument.showSweep();
    EXPECT_EQ(send(":MEAS:VPP?;FREQ?;RIS?\n"), "2.500000E+00;5.000000E-01;9.91E+37\n");
    EXPECT_EQ(instrument.measured, 0u);
    send(":MEAS:VMAX? CHANnel2\n");
    EXPECT_EQ(instrument.measured, 1u);
    // The channels beside A and B, as many as there are; the waveform reads A or B.
    instrument.beside = 2;
    EXPECT_EQ(send(":MEAS:VMAX? CHAN4\n"), "4.500000E+00\n");
    EXPECT_EQ(instrument.measured, 3u);
    EXPECT_EQ(send(":MEAS:VMAX? CHAN5\n"), "9.91E+37\n");
    EXPECT_EQ(error(), "-221,\"Settings conflict\"\n");
    EXPECT_EQ(send(":MEAS:VMAX? CHAN9\n"), "9.91E+37\n");
    EXPECT_EQ(error(), "-222,\"Data out of range\"\n");
    instrument.sweep->more = {std::vector<Sample>(500, 7), std::vector<Sample>(500, 9)};
    EXPECT_EQ(samplesOfBlock(send(":WAV:DATA? CHAN4\n")), instrument.sweep->more[1]);
    send(":WAV:SOUR CHAN3\n");
    EXPECT_EQ(send(":WAV:SOUR?\n"), "CHAN3\n");
    EXPECT_EQ(samplesOfBlock(send(":WAV:DATA?\n")), instrument.sweep->more[0]);
    send(":SPECtrum:HARMonics? CHAN3\n");
    EXPECT_EQ(instrument.measured, 2u);
    EXPECT_EQ(error(), "0,\"No error\"\n");
    EXPECT_EQ(send(":CHAN3:LAB?\n"), "\"C\"\n");
    send(":WAV:SOUR CHAN1\n");
    instrument.beside = 0;

    std::string block = send(":WAV:DATA?\n");
    ASSERT_EQ(block.size(), 5 + 500 + 1);
    EXPECT_EQ(block.substr(0, 5), "#3500");
    EXPECT_EQ(block.back(), '\n');
    EXPECT_EQ(samplesOfBlock(block), instrument.sweep->samples);
    send(":WAV:SOUR CHAN2\n");
    EXPECT_EQ(send(":WAV:SOUR?\n"), "CHAN2\n");
    block = send(":WAV:DATA?\n");
    EXPECT_EQ(samplesOfBlock(block), instrument.sweep->samplesB);
    // 500 points, 1 ms apart, the first 50 before the trigger; 2.5 V over 256 bits on B.
    EXPECT_EQ(send(":WAV:PRE?\n"), "500,1.000000E-03,-5.000000E-02,9.765625E-03\n");
    // Two blocks on one line, apart by ';' as any two answers.
    EXPECT_EQ(send(":WAV:DATA? CHAN1;DATA? CHAN2\n").size(), 2 * (5 + 500) + 2);
}

TEST_F(ScpiTest, OperationCompleteWaitsForTheSingleShot)
{
    EXPECT_EQ(send(":SINGle;*OPC?\n:TRIG:LEV 7\n"), "");
    EXPECT_TRUE(instrument.singlePending);
    EXPECT_EQ(instrument.level, 128) << "what follows waits too";
    instrument.singlePending = false;
    EXPECT_EQ(send(""), "1\n");
    EXPECT_EQ(instrument.level, 7);
    EXPECT_EQ(send("*OPC?\n"), "1\n") << "nothing pending";
}

// Start, Stop and single shot run from the event loop after their command:
// the session waits for them, takes their error into its queue, and can go
// away while they are still to run.
TEST_F(ScpiTest, ActionsRunLaterAndTheSessionWaitsForThem)
{
    instrument.actionsWait = true;
    EXPECT_EQ(send(":RUN;*IDN?\n:TRIG:LEV 9\n"), "");
    EXPECT_TRUE(session.waiting());
    EXPECT_EQ(instrument.level, 128) << "what follows waits";
    instrument.finishActions();
    EXPECT_EQ(send(""), "Pellumbra,Serial Scope,0,9.8.7\n");
    EXPECT_EQ(instrument.level, 9);

    instrument.actionError = ScpiError::Execution;
    EXPECT_EQ(send(":STOP;:SYST:ERR?\n"), "");
    instrument.finishActions();
    EXPECT_EQ(send(""), "-200,\"Execution error;no port\"\n");

    // A session that goes while its action waits leaves the action harmless.
    auto gone = std::make_unique<ScpiSession>(instrument);
    gone->receive(":SING;*OPC?\n", 12);
    gone->work(ScpiServerBudget);
    EXPECT_TRUE(gone->waiting());
    EXPECT_FALSE(gone->idle());
    gone.reset();
    instrument.finishActions();
    EXPECT_TRUE(session.idle());
}

TEST_F(ScpiTest, BenchSemanticsOfTheTriggerAndTheFigures)
{
    // A slope is an edge; the level trigger stays reachable as a type.
    EXPECT_EQ(send(":TRIG:TYPE?;SLOP?\n"), "LEV;POS\n");
    EXPECT_EQ(send(":TRIG:SLOP POS;TYPE?\n"), "EDGE\n");
    EXPECT_EQ(send(":TRIG:TYPE LEVEL;TYPE?\n"), "LEV\n");
    EXPECT_EQ(send(":TRIG:TYPE EDGE;SLOP NEG;TYPE?;SLOP?\n"), "EDGE;NEG\n");
    // A figure below the resolution answers it, and the queue says so.
    instrument.showSweep();
    EXPECT_EQ(send(":MEAS:FALL?\n"), "2.000000E-03\n");
    EXPECT_EQ(error(),
        "-231,\"Data questionable;below the resolution: the true value is less than the one "
        "answered\"\n");
    EXPECT_EQ(send(":MEAS:COUN?\n"), "4.250000E+01\n");
    // The spectrum's figures: H2 to H10 in dBc, below the floor and beyond
    // what was read the not-a-number; THD in per cent.
    EXPECT_EQ(send(":SPECtrum:HARMonics?;:MEAS:THD?\n"),
        "-2.000000E+01,9.91E+37,9.91E+37,9.91E+37,9.91E+37,9.91E+37,9.91E+37,9.91E+37,9.91E+37;1.000000E+01\n");
    // Every channel query answers, even where the channel is wrong.
    EXPECT_EQ(send(":MEAS:FREQ? CHAN2;VPP? CHAN9;:WAV:DATA? CHAN2\n"), "9.91E+37;9.91E+37;#10\n");
    EXPECT_EQ(error(), "-221,\"Settings conflict\"\n");
    EXPECT_EQ(error(), "-222,\"Data out of range\"\n");
    EXPECT_EQ(error(), "-221,\"Settings conflict\"\n");
}

TEST(ScpiErrorQueueTest, ADetailStaysOneQuotedStringOnOneLine)
{
    ScpiErrorQueue queue;
    queue.push(ScpiError::Execution, "port \"3\"\nis gone");
    EXPECT_EQ(queue.pop(), "-200,\"Execution error;port '3' is gone\"");
    // Cut at its bound, never inside a character.
    queue.push(ScpiError::Execution, std::string(ScpiErrorQueue::MaxDetail - 1, 'x') + "\u00e4\u00e4");
    const std::string cut = queue.pop();
    EXPECT_EQ(cut, "-200,\"Execution error;" + std::string(ScpiErrorQueue::MaxDetail - 1, 'x') + '"');
}

// A client that sends queries and never reads: the session holds at most
// its bound of answers and stops taking input, until they are read.
TEST_F(ScpiTest, UnreadAnswersStopTheInputAtTheBound)
{
    instrument.showSweep(1000000);
    std::string flood;
    for (int i = 0; i < 40; ++i)
        flood += ":WAV:DATA?;DATA?;DATA?;DATA?\n";
    std::size_t taken = 0;
    for (int turn = 0; turn < 1000 && session.wantsInput() && taken < flood.size(); ++turn) {
        const std::size_t chunk = std::min<std::size_t>(100, flood.size() - taken);
        session.receive(flood.data() + taken, chunk);
        taken += chunk;
        session.work(ScpiServerBudget);
    }
    while (session.work(ScpiServerBudget)) { }
    constexpr std::size_t Block = 9 + 1000000; // "#71000000" and the bytes
    EXPECT_LE(session.output().size(), ScpiSession::MaxOutput + Block + 1);
    EXPECT_GE(session.output().size(), ScpiSession::MaxOutput);
    EXPECT_FALSE(session.wantsInput());
    // Read, it goes on to the end: every block.
    std::size_t answered = 0;
    for (int turn = 0; turn < 100000; ++turn) {
        answered += session.output().size();
        session.output().clear();
        if (taken < flood.size() && session.wantsInput()) {
            const std::size_t chunk = std::min<std::size_t>(100, flood.size() - taken);
            session.receive(flood.data() + taken, chunk);
            taken += chunk;
        }
        if (!session.work(ScpiServerBudget) && session.output().empty() && taken == flood.size())
            break;
    }
    EXPECT_EQ(answered, 40 * (4 * Block + 3 + 1));
}
}
