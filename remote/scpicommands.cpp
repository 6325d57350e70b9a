#include "remote/scpicommands.h"

#include "base/wireformat.h"
#include "scope/masktest.h"
#include "scope/sweepaverage.h"
#include "scope/sweepengine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace {
// One unit as a handler sees it.
struct Call {
    const ScpiUnit& unit;
    ScpiInstrument& instrument;
    std::string& response;
    ScpiErrorQueue& errors;
    std::size_t& waveformSource; // a channel's index
    ScpiWaveformFormat& waveformFormat;
    ScpiActionTicket& action; // what the unit left to run from the event loop
};

// A number in SCPI's NR3 form, "1.736111E-04", whatever the locale.
// A string response: in quotes, each quote in it doubled, a line break or
// other control byte (which would end or garble the answer's line) a space.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += "\"\"";
        else
            out += static_cast<unsigned char>(c) < ' ' || c == '\x7F' ? ' ' : c;
    }
    return out + '"';
}

// A number in SCPI's NR3 form, "1.736111E-04", whatever the locale.
std::string nr3(double value)
{
    std::array<char, 32> text {};
    // Six digits after the point: 1/5760 gives 1.736111e-04. The longest finite result, with a
    // sign and a three-digit exponent, takes 14 characters, so the buffer suffices.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific, 6).ptr;
    std::string result(text.data(), end);
    for (char& c : result)
        c = c == 'e' ? 'E' : c;
    return result;
}

std::string nr3(const std::optional<double>& value)
{
    return value ? nr3(*value) : ScpiCommands::NotANumber;
}

// A whole number in first..last, without a unit.
int wholeNumber(const std::string& parameter, int first, int last, int& value)
{
    const std::optional<ScpiNumber> number = scpiNumber(parameter);
    if (!number)
        return ScpiError::DataType;
    if (!number->unit.empty())
        return ScpiError::InvalidSuffix;
    // Checked before rounding, so with last = 100 a value of 100.4 is refused, while 99.6 passes
    // and becomes 100.
    if (!(number->value >= first && number->value <= last))
        return ScpiError::DataOutOfRange;
    value = int(std::lround(number->value));
    return 0;
}

// "CHANnel1" to "CHANnel8", the channel's index; each one only while the
// instrument takes it (B while two channels are on).
int channelIndexOf(const std::string& parameter, const ScpiInstrument& instrument, std::size_t& index)
{
    const std::string typed = scpiUpper(parameter);
    int number = 0;
    if (!mnemonicMatches(typed, "CHANnel#", &number))
        return ScpiError::InvalidCharacterData;
    if (number < 1 || number > WireFormats::MaxChannels)
        return ScpiError::DataOutOfRange;
    if (std::size_t(number) > instrument.channelCount())
        return ScpiError::SettingsConflict;
    index = std::size_t(number - 1);
    return 0;
}

std::string channelName(std::size_t channel)
{
    return "CHAN" + std::to_string(channel + 1);
}

// The volts a count of the channel reads: A's scale for those beside A and B.
double voltsPerBitOf(const ScpiInstrument& instrument, std::size_t channel)
{
    return instrument.voltsPerBit(abOf(channel));
}

int level(Call& c)
{
    if (c.unit.query) {
        c.response += std::to_string(c.instrument.triggerLevel());
        return 0;
    }
    const std::optional<ScpiNumber> number = scpiNumber(c.unit.parameters[0]);
    if (!number)
        return ScpiError::DataType;
    double bits = number->value;
    if (number->unit == "V" || number->unit == "MV") {
        const double volts = number->unit == "MV" ? bits / 1000 : bits;
        bits = volts / c.instrument.voltsPerBit(c.instrument.triggerSource());
    } else if (!number->unit.empty()) {
        return ScpiError::InvalidSuffix;
    }
    bits = std::round(bits);
    if (!(bits >= c.instrument.span().low && bits <= c.instrument.span().high()))
        return ScpiError::DataOutOfRange;
    c.instrument.setTriggerLevel(int(bits));
    return 0;
}

// A setting that is one of choices, mnemonic patterns in the order of its
// enum's values; the query answers the short form (the capitals).
template <class Enum>
std::function<int(Call&)> choiceSetting(
    Enum (ScpiInstrument::*get)() const, void (ScpiInstrument::*set)(Enum), std::vector<const char*> choices)
{
    return [get, set, choices = std::move(choices)](Call& c) {
        if (c.unit.query) {
            const std::string_view pattern = choices.at(std::size_t((c.instrument.*get)()));
            c.response += pattern.substr(0, pattern.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
            return 0;
        }
        const std::string typed = scpiUpper(c.unit.parameters[0]);
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (mnemonicMatches(typed, choices[i])) {
                (c.instrument.*set)(Enum(i));
                return 0;
            }
        return ScpiError::InvalidCharacterData;
    };
}

// A setting in whole numbers from low to high, read and set through the instrument.
std::function<int(Call&)> wholeSetting(
    int (ScpiInstrument::*get)() const, void (ScpiInstrument::*set)(int), int low, int high)
{
    // Captures by value, since the table keeps the function long after wholeSetting() has
    // returned. The limits apply to setting; a query gives back what the instrument reports.
    return [get, set, low, high](Call& c) {
        if (c.unit.query) {
            c.response += std::to_string((c.instrument.*get)());
            return 0;
        }
        int value = 0;
        if (const int e = wholeNumber(c.unit.parameters[0], low, high, value))
            return e;
        (c.instrument.*set)(value);
        return 0;
    };
}

// The channel a query names, by its index, else A.
int queriedChannelIndex(Call& c, std::size_t& index)
{
    index = 0;
    return c.unit.parameters.empty() ? 0 : channelIndexOf(c.unit.parameters[0], c.instrument, index);
}

// A query always answers, so that a script never waits for its timeout:
// where the channel is wrong or there is no sweep, with the not-a-number.
std::function<int(Call&)> measure(Figure figure)
{
    return [figure](Call& c) {
        std::size_t channel = 0;
        if (const int e = queriedChannelIndex(c, channel)) {
            c.response += ScpiCommands::NotANumber;
            return e;
        }
        if (!c.instrument.shownSweep()) {
            c.response += ScpiCommands::NotANumber;
            return ScpiError::DataStale;
        }
        const ScpiReading reading = c.instrument.measure(figure, channel);
        c.response += nr3(reading.value);
        if (reading.belowResolution)
            c.errors.push(
                ScpiError::DataQuestionable, "below the resolution: the true value is less than the one answered");
        return 0;
    };
}

constexpr int HighestHarmonic = 10;

// The harmonics of the channel a query names; none, with the error, where
// it names none there or no sweep is shown.
std::optional<Harmonics> queriedHarmonics(Call& c, int& error)
{
    std::size_t channel = 0;
    error = queriedChannelIndex(c, channel);
    if (!error && !c.instrument.shownSweep())
        error = ScpiError::DataStale;
    return error ? std::nullopt : c.instrument.harmonics(channel);
}

// H2 to H10 in dBc, apart by ','; the not-a-number for one below the floor or
// beyond half the rate, and for all without a sweep or a channel.
int harmonicLevels(Call& c)
{
    int error = 0;
    const std::optional<Harmonics> h = queriedHarmonics(c, error);
    for (int k = 2; k <= HighestHarmonic; ++k) {
        std::optional<double> dbc;
        if (h && std::size_t(k) <= h->tones.size() && h->tones[std::size_t(k - 1)].amplitude >= h->floor)
            dbc = 20 * std::log10(h->tones[std::size_t(k - 1)].amplitude / h->tones.front().amplitude);
        c.response += (k > 2 ? "," : "") + nr3(dbc);
    }
    return error;
}

int distortion(Call& c)
{
    int error = 0;
    const std::optional<Harmonics> h = queriedHarmonics(c, error);
    c.response += nr3(h ? std::optional(h->thdPercent) : std::nullopt);
    return error;
}

// A block's units a count: a byte's counts are its bytes and 256ths of its
// words; a wider span's are scaled to 8 or 16 bits.
double unitsPerCount(const SampleSpan& span, bool words)
{
    return std::ldexp(1.0, words ? 16 : 8) / span.counts;
}

// A value as the block's unit, within its 8 or 16 bits (signed where the span is).
long blockUnitOf(double value, const SampleSpan& span, bool words)
{
    const double units = std::ldexp(1.0, words ? 16 : 8);
    const double low = span.low < 0 ? -units / 2 : 0;
    return std::lround(std::clamp(value * unitsPerCount(span, words), low, low + units - 1));
}

int waveformData(Call& c)
{
    std::size_t channel = c.waveformSource;
    if (!c.unit.parameters.empty())
        if (const int e = channelIndexOf(c.unit.parameters[0], c.instrument, channel)) {
            c.response += "#10";
            return e;
        }
    const std::optional<Sweep>& sweep = c.instrument.shownSweep();
    const std::vector<Sample> none;
    const std::vector<Sample>& samples = sweep ? sweep->samplesAt(channel) : none;
    const bool words = c.waveformFormat == ScpiWaveformFormat::Word;
    // IEEE 488.2's definite length block: '#', the count of digits, the length, the bytes.
    const std::string size = std::to_string(samples.size() * (words ? 2 : 1));
    c.response += '#' + std::to_string(size.size()) + size;
    const SampleSpan span = c.instrument.span();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A byte is the nearest bit; a word holds a mean's finer value too.
        // (A mean's finer values are A's and B's.)
        const std::optional<double> value = words && channel < 2
            ? sweep->valueAt(double(sweep->firstPosition) + double(i), abOf(channel))
            : samples[i];
        const long unit = blockUnitOf(value.value_or(0), span, words);
        if (words)
            c.response += char((unit >> 8) & 0xFF);
        c.response += char(unit & 0xFF);
    }
    return sweep || words ? 0 : ScpiError::DataStale;
}

int waveformPreamble(Call& c)
{
    // A word counts 256ths of a bit.
    const double wordScale = unitsPerCount(c.instrument.span(), c.waveformFormat == ScpiWaveformFormat::Word);
    const std::optional<Sweep>& sweep = c.instrument.shownSweep();
    if (!sweep) {
        c.response += "0," + nr3(std::nullopt) + ',' + nr3(std::nullopt) + ','
            + nr3(voltsPerBitOf(c.instrument, c.waveformSource) / wordScale);
        return ScpiError::DataStale;
    }
    const std::optional<double> rate = c.instrument.sweepRate();
    std::optional<double> increment, origin;
    if (rate && *rate > 0) {
        increment = 1 / *rate;
        origin = sweep->secondsAt(sweep->firstPosition, *rate);
    }
    c.response += std::to_string(sweep->samplesAt(c.waveformSource).size()) + ',' + nr3(increment) + ',' + nr3(origin)
        + ',' + nr3(voltsPerBitOf(c.instrument, c.waveformSource) / wordScale);
    return 0;
}

int waveformFormat(Call& c)
{
    if (c.unit.query) {
        c.response += c.waveformFormat == ScpiWaveformFormat::Word ? "WORD" : "BYTE";
        return 0;
    }
    const std::string typed = scpiUpper(c.unit.parameters[0]);
    if (typed != "BYTE" && typed != "WORD")
        return ScpiError::InvalidCharacterData;
    c.waveformFormat = typed == "WORD" ? ScpiWaveformFormat::Word : ScpiWaveformFormat::Byte;
    return 0;
}

int waveformSource(Call& c)
{
    if (c.unit.query) {
        c.response += channelName(c.waveformSource);
        return 0;
    }
    return channelIndexOf(c.unit.parameters[0], c.instrument, c.waveformSource);
}

// ON or 1, OFF or 0, as SCPI's booleans; the query answers 1 or 0. On needs a mask.
int maskEnable(Call& c)
{
    if (c.unit.query) {
        c.response += c.instrument.maskOn() ? "1" : "0";
        return 0;
    }
    const std::string typed = scpiUpper(c.unit.parameters[0]);
    if (typed != "ON" && typed != "OFF" && typed != "1" && typed != "0")
        return ScpiError::InvalidCharacterData;
    return c.instrument.setMaskOn(typed == "ON" || typed == "1") ? 0 : ScpiError::SettingsConflict;
}

// How a command takes parameters: a setting takes one and answers its query
// without; an action or a query takes none; a measurement a channel or none.
enum class Form { Action, Query, Setting, ChannelQuery };

struct Command {
    std::array<const char*, 3> path; // the nodes, those after the last empty
    Form form;
    std::function<int(Call&)> run;
};

int answer(Call& c, const std::string& text)
{
    c.response += text;
    return 0;
}

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {{"*IDN", "", ""}, Form::Query,
            [](Call& c) { return answer(c, "Pellumbra,Serial Scope,0," + c.instrument.version()); }},
        {{"*RST", "", ""}, Form::Action, [](Call& c) { return c.instrument.reset(), 0; }},
        {{"*OPC", "", ""}, Form::Query, [](Call& c) { return answer(c, "1"); }},
        {{"*OPC", "", ""}, Form::Action, [](Call&) { return 0; }},
        {{"*WAI", "", ""}, Form::Action, [](Call&) { return 0; }},
        {{"RUN", "", ""}, Form::Action, [](Call& c) { return c.action = c.instrument.run(), 0; }},
        {{"STOP", "", ""}, Form::Action, [](Call& c) { return c.action = c.instrument.stop(), 0; }},
        {{"SINGle", "", ""}, Form::Action, [](Call& c) { return c.action = c.instrument.single(), 0; }},
        {{"AUToset", "", ""}, Form::Action, [](Call& c) { return c.instrument.autoset(), 0; }},
        {{"TRIGger", "LEVel", ""}, Form::Setting, level},
        {{"TRIGger", "SLOPe", ""}, Form::Setting,
            choiceSetting(&ScpiInstrument::slope, &ScpiInstrument::setSlope, {"POSitive", "NEGative"})},
        {{"TRIGger", "MODE", ""}, Form::Setting,
            choiceSetting(&ScpiInstrument::sweepMode, &ScpiInstrument::setSweepMode, {"AUTO", "NORMal", "SINGle"})},
        {{"TRIGger", "TYPE", ""}, Form::Setting,
            choiceSetting(&ScpiInstrument::triggerType, &ScpiInstrument::setTriggerType, {"EDGE", "LEVel"})},
        {{"TRIGger", "STATus", ""}, Form::Query, [](Call& c) { return answer(c, c.instrument.triggerStatus()); }},
        {{"TIMebase", "LENGth", ""}, Form::Setting,
            wholeSetting(
                &ScpiInstrument::length, &ScpiInstrument::setLength, SweepEngine::MinLength, SweepEngine::MaxLength)},
        {{"TIMebase", "PRETrigger", ""}, Form::Setting,
            wholeSetting(&ScpiInstrument::preTrigger, &ScpiInstrument::setPreTrigger, 0, SweepEngine::MaxPreTrigger)},
        {{"ACQuire", "SRATe", ""}, Form::Query, [](Call& c) { return answer(c, nr3(c.instrument.sampleRate())); }},
        {{"ACQuire", "TYPE", ""}, Form::Setting,
            choiceSetting(&ScpiInstrument::acquireType, &ScpiInstrument::setAcquireType, {"NORMal", "AVERage"})},
        {{"CHANnel#", "LABel", ""}, Form::Query,
            [](Call& c) {
                int number = 1;
                mnemonicMatches(scpiUpper(c.unit.path[0]), "CHANnel#", &number);
                if (number < 1 || number > WireFormats::MaxChannels)
                    return ScpiError::HeaderSuffixOutOfRange;
                return answer(c, quoted(c.instrument.label(std::size_t(number - 1))));
            }},
        {{"ACQuire", "ERRors", ""}, Form::Query,
            [](Call& c) { return answer(c, std::to_string(c.instrument.acquisitionErrors())); }},
        {{"ACQuire", "COUNt", ""}, Form::Setting,
            wholeSetting(&ScpiInstrument::averageCount, &ScpiInstrument::setAverageCount, SweepAverage::MinCount,
                SweepAverage::MaxCount)},
        {{"MEASure", "FREQuency", ""}, Form::ChannelQuery, measure(Figure::Frequency)},
        {{"MEASure", "PERiod", ""}, Form::ChannelQuery, measure(Figure::Period)},
        {{"MEASure", "VPP", ""}, Form::ChannelQuery, measure(Figure::Vpp)},
        {{"MEASure", "VMIN", ""}, Form::ChannelQuery, measure(Figure::Min)},
        {{"MEASure", "VMAX", ""}, Form::ChannelQuery, measure(Figure::Max)},
        {{"MEASure", "VAVerage", ""}, Form::ChannelQuery, measure(Figure::Mean)},
        {{"MEASure", "VRMS", ""}, Form::ChannelQuery, measure(Figure::Rms)},
        {{"MEASure", "VAMPlitude", ""}, Form::ChannelQuery, measure(Figure::Amplitude)},
        {{"MEASure", "DUTYcycle", ""}, Form::ChannelQuery, measure(Figure::Duty)},
        {{"MEASure", "RISetime", ""}, Form::ChannelQuery, measure(Figure::RiseTime)},
        {{"MEASure", "FALLtime", ""}, Form::ChannelQuery, measure(Figure::FallTime)},
        {{"MEASure", "COUNter", ""}, Form::Query, [](Call& c) { return answer(c, nr3(c.instrument.counter())); }},
        {{"MEASure", "THD", ""}, Form::ChannelQuery, distortion},
        {{"SPECtrum", "HARMonics", ""}, Form::ChannelQuery, harmonicLevels},
        {{"WAVeform", "SOURce", ""}, Form::Setting, waveformSource},
        {{"WAVeform", "FORMat", ""}, Form::Setting, waveformFormat},
        {{"WAVeform", "DATA", ""}, Form::ChannelQuery, waveformData},
        {{"WAVeform", "PREamble", ""}, Form::Query, waveformPreamble},
        {{"SYSTem", "VERSion", ""}, Form::Query, [](Call& c) { return answer(c, "1999.0"); }},
        {{"MASK", "CREate", ""}, Form::Action,
            [](Call& c) { return c.instrument.createMask() ? 0 : ScpiError::DataStale; }},
        {{"MASK", "ENABle", ""}, Form::Setting, maskEnable},
        {{"MASK", "TOLerance", ""}, Form::Setting,
            wholeSetting(&ScpiInstrument::maskTolerance, &ScpiInstrument::setMaskTolerance, 0, Mask::MaxTolerance)},
        {{"MASK", "COUNt", "TOTal"}, Form::Query,
            [](Call& c) { return answer(c, std::to_string(c.instrument.maskTotal())); }},
        {{"MASK", "COUNt", "FAIL"}, Form::Query,
            [](Call& c) { return answer(c, std::to_string(c.instrument.maskFailed())); }},
        {{"MASK", "COUNt", "PASS"}, Form::Query,
            [](Call& c) { return answer(c, std::to_string(c.instrument.maskTotal() - c.instrument.maskFailed())); }},
        {{"MASK", "RESet", ""}, Form::Action, [](Call& c) { return c.instrument.resetMaskCounts(), 0; }},
    };
    return table;
}

bool pathMatches(const std::vector<std::string>& path, const Command& command)
{
    const std::size_t nodes = !command.path[1][0] ? 1 : !command.path[2][0] ? 2 : 3;
    if (path.size() != nodes)
        return false;
    if (path[0][0] == '*' || command.path[0][0] == '*')
        return path[0] == command.path[0];
    for (std::size_t i = 0; i < nodes; ++i)
        if (!mnemonicMatches(path[i], command.path[i]))
            return false;
    return true;
}

int parametersFit(const ScpiUnit& unit, Form form)
{
    // "TRIG:LEV? 5" is refused for its parameter and "TRIG:LEV" for lacking one, while "MEAS:VPP?"
    // passes with or without a channel.
    const std::size_t allowed = form == Form::Setting ? (unit.query ? 0 : 1) : form == Form::ChannelQuery ? 1 : 0;
    if (unit.parameters.size() > allowed)
        return ScpiError::ParameterNotAllowed;
    if (form == Form::Setting && !unit.query && unit.parameters.empty())
        return ScpiError::MissingParameter;
    return 0;
}
}

ScpiActionTicket ScpiCommands::run(const ScpiUnit& unit, ScpiErrorQueue& errors, std::string& response)
{
    // :SYSTem:ERRor[:NEXT]? reads the client's own queue.
    if (unit.query && (unit.path.size() == 2 || unit.path.size() == 3) && mnemonicMatches(unit.path[0], "SYSTem")
        && mnemonicMatches(unit.path[1], "ERRor") && (unit.path.size() == 2 || mnemonicMatches(unit.path[2], "NEXT"))) {
        if (unit.parameters.empty())
            response += errors.pop();
        else
            errors.push(ScpiError::ParameterNotAllowed);
        return nullptr;
    }
    if (!unit.query && unit.path == std::vector<std::string> {"*CLS"}) {
        errors.clear();
        return nullptr;
    }
    for (const Command& command : commands()) {
        if (!pathMatches(unit.path, command))
            continue;
        const bool isQuery = command.form == Form::Query || command.form == Form::ChannelQuery;
        if (command.form != Form::Setting && isQuery != unit.query)
            continue;
        if (const int e = parametersFit(unit, command.form)) {
            errors.push(e);
            return nullptr;
        }
        ScpiActionTicket action;
        Call call {unit, m_instrument, response, errors, m_waveformSource, m_waveformFormat, action};
        if (const int e = command.run(call))
            errors.push(e);
        return action;
    }
    // A known header asked the wrong way (":TRIGger:STATus" without '?') is no command either.
    errors.push(ScpiError::UndefinedHeader);
    return nullptr;
}

bool ScpiCommands::waits(const ScpiUnit& unit)
{
    // "*OPC" without '?' does not wait. Plain comparison is enough as the path is in upper case.
    return unit.path.size() == 1 && (unit.path[0] == "*WAI" || (unit.path[0] == "*OPC" && unit.query));
}
