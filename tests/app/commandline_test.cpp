// The command line: options to the boxes and Start, and what ends at once.
#include "app/commandline.h"
#include "app/settingsmemory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Runs each row's arguments through parseCommandLine and compares exit code, output and options.
// An exit code of 0 stands for help or version text, 2 for a refused argument, and none for a line
// whose options are then used. A new option or a new refusal message is covered by adding a row,
// without touching the loop below.
TEST(CommandLine, Table)
{
    // StartOptions is filled by position, in the order port, baud, trigger, hysteresis, holdoff,
    // length, preTrigger, sampleRate, referenceVolts, level. A row has to spell out everything
    // before the field it is after: the one for --level 100 writes nine values first, among them
    // the length 500 that holds when none is given. A field inserted among these shifts every
    // later value.
    struct Case {
        QStringList arguments;
        std::optional<int> exitCode;
        const char* output; // contained in the output
        StartOptions options;
        // Names stand without their dashes. The comparator belongs to the set's type, and == takes
        // only two sets of one type, so it has to match that of StartOptions::flags.
        std::set<std::string, std::less<>> flags = {};
    };
    const Case cases[] = {
        {{}, std::nullopt, "", {}},
        {{"--port", "/dev/ttyACM0", "--baud", "921600", "--start"}, std::nullopt, "", {"/dev/ttyACM0", "921600"},
            {"start"}},
        {{"--port=3"}, std::nullopt, "", {"3"}},
        {{"--frame", "aa55"}, std::nullopt, "",
            [] {
                // frame is set by name, in a lambda called on the spot, and the other fields keep
                // their defaults. The row gives aa55 and expects AA55: the sync word is stored in
                // capitals whichever way it was typed.
                StartOptions framed;
                framed.frame = QStringLiteral("AA55");
                return framed;
            }()},
        {{"--baud", "$1C200"}, std::nullopt, "", {std::nullopt, "$1C200"}}, // hexadecimal, as the box takes it
        {{"--help"}, 0, "--port <NAME>", {}},
        {{"-h"}, 0, "--start", {}},
        {{"--version"}, 0, "pellumbra 0.1.0\n", {}},
        {{"--baud", "fast"}, 2, "pellumbra: --baud: 'fast' is not a whole number\n", {}},
        {{"--baud", "99999999999"}, 2, "--baud", {}},
        {{"--baud"}, 2, "Missing value after '--baud'", {}},
        {{"--colour"}, 2, "Unknown option 'colour'", {}},
        {{"ttyACM0"}, 2, "unexpected argument 'ttyACM0'", {}},
        {{"--trigger", "rising", "--auto", "--single"}, std::nullopt, "",
            {std::nullopt, std::nullopt, TriggerMode::Rising}, {"auto", "single"}},
        {{"--trigger=falling"}, std::nullopt, "", {std::nullopt, std::nullopt, TriggerMode::Falling}},
        {{"--trigger", "edge"}, 2, "--trigger: 'edge' is not level, rising or falling", {}},
        {{"--hysteresis", "12", "--holdoff=288"}, std::nullopt, "",
            {std::nullopt, std::nullopt, std::nullopt, 12, 288}},
        {{"--hysteresis", "128"}, 2, "--hysteresis: '128' is not a whole number from 0 to 127", {}},
        {{"--holdoff", "-1"}, 2, "--holdoff: '-1' is not a whole number from 0 to 1000000", {}},
        {{"--holdoff", "1e3"}, 2, "--holdoff: '1e3'", {}},
        {{"--length", "50000", "--pretrigger=25", "--roll", "--time-axis", "--level-line"}, std::nullopt, "",
            {std::nullopt, std::nullopt, std::nullopt, 0, 0, 50000, 25}, {"roll", "time-axis", "level-line"}},
        {{"--sample-rate", "5760", "--vref", "3.3", "--length", "1000000"}, std::nullopt, "",
            {std::nullopt, std::nullopt, std::nullopt, 0, 0, 1000000, 0, 5760.0, 3.3}},
        {{"--length", "9"}, 2, "--length: '9' is not a whole number from 10 to 1000000", {}},
        {{"--pretrigger", "100"}, 2, "--pretrigger: '100' is not a whole number from 0 to 99", {}},
        {{"--sample-rate", "0"}, 2, "--sample-rate: '0' is not a number from 0.001 to 1e+09", {}},
        {{"--sample-rate", "nan"}, 2, "--sample-rate: 'nan'", {}},
        {{"--vref", "3,3"}, 2, "--vref: '3,3' is not a number from 0.001 to 1000", {}},
        {{"--level", "100", "--remember"}, std::nullopt, "",
            {std::nullopt, std::nullopt, std::nullopt, 0, 0, 500, 0, std::nullopt, std::nullopt, 100}, {"remember"}},
        {{"--level", "65536"}, 2, "--level: '65536' is not a whole number from -32768 to 65535", {}},
        {{"--cursors", "100"}, 2, "--cursors: '100' is not two sample positions A,B", {}},
        {{"--cursors", "1,-2"}, 2, "--cursors: '1,-2'", {}},
        {{"--level-cursors", "10,65536"}, 2, "--level-cursors: '10,65536' is not two levels A,B from -32768 to 65535",
            {}},
        {{"--language", "fr"}, 2, "--language: 'fr' is not de or en", {}},
        {{"--trigger-source", "X"}, 2, "--trigger-source: 'X' is not A, B, C, D, E, F, G or H", {}},
        {{"--math", "a*b"}, 2, "--math: 'a*b' is not a+b, a-b, b-a, average, lowpass or highpass", {}},
        {{"--channels", "9"}, 2, "--channels: '9' is not a whole number from 1 to 8", {}},
        {{"--format", "u32le"}, 2, "--format: 'u32le' is not pairs, u8, u16le, u16be, s16le, text or auto", {}},
        {{"--format", "text", "--frame", "AA55"}, 2, "--frame and --checksum are for binary samples", {}},
        {{"--bits", "14"}, 2, "--bits: '14' is not 10, 12 or 16", {}},
        {{"--checksum", "md5"}, 2, "--checksum: 'md5' is not none, sum8, xor8, crc8 or crc16", {}},
        {{"--frame", "AA5"}, 2, "--frame: 'AA5' is not a sync word of 1 to 8 bytes in hex", {}},
    };
    for (const Case& c : cases) {
        // The parser takes the program's name as the first entry, as in argv, so the row without
        // arguments still passes a list of one.
        const CommandLine line = parseCommandLine(QStringList({"pellumbra"}) + c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.exitCode, c.exitCode) << name;
        // Only a part has to match, so a row may quote just the start of a message, as the one for
        // 1e3 does.
        EXPECT_TRUE(line.output.contains(QString::fromUtf8(c.output))) << name << ": " << line.output.toStdString();
        // This asks whether there is an exit code, not whether it is 0, so the help and version
        // rows skip the options as well. The empty options in rows that end at once are therefore
        // no expectation.
        if (!c.exitCode) {
            EXPECT_EQ(line.options.port, c.options.port) << name;
            EXPECT_EQ(line.options.baud, c.options.baud) << name;
            EXPECT_EQ(line.options.trigger, c.options.trigger) << name;
            EXPECT_EQ(line.options.hysteresis, c.options.hysteresis) << name;
            EXPECT_EQ(line.options.holdoff, c.options.holdoff) << name;
            EXPECT_EQ(line.options.length, c.options.length) << name;
            EXPECT_EQ(line.options.preTrigger, c.options.preTrigger) << name;
            EXPECT_EQ(line.options.sampleRate, c.options.sampleRate) << name;
            // Exact equality holds for 3.3 too: the text and the literal both become the double
            // nearest to it.
            EXPECT_EQ(line.options.referenceVolts, c.options.referenceVolts) << name;
            EXPECT_EQ(line.options.level, c.options.level) << name;
            // The whole set is compared, so a flag switched on without being asked for fails as
            // well as a missing one.
            EXPECT_EQ(line.options.flags, c.flags) << name;
            EXPECT_EQ(line.options.frame, c.options.frame) << name;
        }
    }
}

// --scpi takes an optional port, --scpi-listen an address and implies it;
// neither is kept with the remembered settings.
TEST(CommandLine, RemoteControlsPortAndAddress)
{
    const struct {
        QStringList arguments;
        std::optional<int> exitCode;
        const char* output;
        // None means remote control was not asked for, which differs from port 0, a value that can
        // be given. 5025 is what a bare --scpi or --scpi-listen alone yields.
        std::optional<int> port;
        const char* address;
    } cases[] = {
        {{"--scpi"}, std::nullopt, "", 5025, ""},
        {{"--scpi", "--start"}, std::nullopt, "", 5025, ""},
        {{"--scpi", "5555", "--start"}, std::nullopt, "", 5555, ""},
        {{"--scpi=0"}, std::nullopt, "", 0, ""},
        {{"--start", "--scpi"}, std::nullopt, "", 5025, ""},
        {{"--scpi-listen", "0.0.0.0"}, std::nullopt, "", 5025, "0.0.0.0"},
        {{"--scpi", "6000", "--scpi-listen=::"}, std::nullopt, "", 6000, "::"},
        {{"--scpi=65536"}, 2, "--scpi: '65536' is not a port from 0 to 65535", std::nullopt, ""},
        {{"--scpi=http"}, 2, "--scpi: 'http' is not a port", std::nullopt, ""},
        {{"--scpi-listen"}, 2, "Missing value after '--scpi-listen'", std::nullopt, ""},
        {{}, std::nullopt, "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(QStringList({"pellumbra"}) + c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.exitCode, c.exitCode) << name;
        EXPECT_TRUE(line.output.contains(QString::fromUtf8(c.output))) << name << ": " << line.output.toStdString();
        // Unlike in the table above, port and address are checked for refused lines too: after
        // --scpi=65536 the port must still be unset.
        EXPECT_EQ(line.options.scpiPort, c.port) << name;
        EXPECT_EQ(line.options.scpiListen, QString::fromUtf8(c.address)) << name;
        // The optional port can go wrong in two ways: --scpi could swallow the --start after it,
        // or 5555 could be left over as an unexpected argument. --start having taken effect rules
        // out both.
        if (name.find("--start") != std::string::npos) {
            EXPECT_TRUE(line.options.isOn("start")) << name << ": the port is no positional argument";
        }
    }
}

// Each flag, declared once, sets its own field alone, and a kept one comes
// back from the remembered settings; one that is not kept stays out of them.
TEST(CommandLine, EveryFlagSetsItsFieldAndIsKeptAsDeclared)
{
    for (const FlagOption& flag : flagOptions()) {
        SCOPED_TRACE(flag.name);
        const CommandLine line = parseCommandLine({QStringLiteral("pellumbra"), QStringLiteral("--") + flag.name});
        ASSERT_FALSE(line.exitCode);
        for (const FlagOption& other : flagOptions()) {
            // Flags are told apart by address, so flagOptions() must hand out the same stored
            // table on each call. With copies, even the flag that was given would count as another
            // one.
            EXPECT_EQ(line.options.isOn(other.name), &other == &flag) << other.name;
        }
        // argumentsOf is the way back from options to arguments. Its list lacks the program's
        // name, which is put in front before it is parsed again.
        QStringList kept = argumentsOf(line.options);
        EXPECT_EQ(kept.contains(QStringLiteral("--") + flag.name), flag.kept);
        kept.prepend(QStringLiteral("pellumbra"));
        // A flag that is not kept must be off after the round trip, so this also fails if it were
        // on by default.
        EXPECT_EQ(parseCommandLine(kept).options.isOn(flag.name), flag.kept);
    }
}

// Each number at both ends of its range is taken, stored as given and read
// back; just beyond either end it is refused.
TEST(CommandLine, EveryNumberTakesItsRangeAndIsKept)
{
    for (const NumberOption& number : numberOptions()) {
        SCOPED_TRACE(number.name);
        const QString option = QStringLiteral("--") + number.name;
        for (const double value : {number.low, number.high}) {
            // Twelve digits keep 1000000 written out. The usual six would give 1e+06, a notation
            // that whole numbers refuse, as the table shows with 1e3. The form with = in a single
            // entry is the one argumentsOf must reproduce to the letter.
            const QString given = option + QLatin1Char('=') + QString::number(value, 'g', 12);
            const CommandLine line = parseCommandLine({QStringLiteral("pellumbra"), given});
            ASSERT_FALSE(line.exitCode) << line.output.toStdString();
            const QStringList kept = argumentsOf(line.options);
            EXPECT_TRUE(kept.contains(given)) << kept.join(' ').toStdString();
            // A second round trip must change nothing, neither this number nor whatever else
            // argumentsOf wrote beside it.
            EXPECT_EQ(argumentsOf(parseCommandLine(QStringList {QStringLiteral("pellumbra")} + kept).options), kept);
        }
        // At least 1, so that a small range of whole numbers is left by a whole number: 1 to 8
        // tries 0 and 9. Larger ranges are left by a tenth of their upper end: 0 to 1000000 tries
        // -100000 and 1100000.
        const double step = std::max(1.0, number.high / 10);
        for (const double beyond : {number.low - step, number.high + step}) {
            // The value is an entry of its own here, so a negative one must be read as the
            // option's value despite its leading dash.
            const CommandLine line
                = parseCommandLine({QStringLiteral("pellumbra"), option, QString::number(beyond, 'g', 12)});
            EXPECT_EQ(line.exitCode, 2) << beyond;
            // The option followed by the quoted value is how a refused value is reported. A
            // missing value or an unknown option is worded differently and would not pass for it.
            EXPECT_TRUE(line.output.contains(option + QStringLiteral(": '"))) << line.output.toStdString();
        }
    }
}
}
