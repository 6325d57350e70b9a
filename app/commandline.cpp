/*
 * Turns the program's arguments into a StartOptions, or into an exit code with a text to print.
 * parseCommandLine first rewrites the spellings Qt's parser cannot take, then registers the
 * options, parses, and hands the values to a reader for each kind of option. The options kept in
 * tables carry a pointer to the StartOptions member they set, so one loop serves a whole kind;
 * flags are held in a set by name instead. A reader returns nothing on success and a message on
 * refusal, and a refusal ends in a fresh result that carries none of the values read so far.
 */
#include "app/commandline.h"

#include "app/parseinteger.h"
#include "base/wireformat.h"
#include "remote/scpiserver.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>
#include <variant>

namespace {
// Recording and playback into options; the refusal's message.
std::optional<QString> readRecordingOptions(const QCommandLineParser& parser, const QCommandLineOption& record,
    const QCommandLineOption& replay, StartOptions& options)
{
    if (parser.isSet(record)) {
        const QString file = parser.value(record);
        // Replacing a file takes a question the command line cannot ask.
        if (file.isEmpty() || QFileInfo::exists(file))
            return QStringLiteral("--record: '%1' exists already or names no file").arg(file);
        options.record = file;
    }
    if (parser.isSet(replay))
        options.replay = parser.value(replay);
    return std::nullopt;
}

// Builds its own CommandLine, so the options in it are the defaults even when some had been read
// before the refusal.
CommandLine refuse(const QString& message)
{
    CommandLine result;
    result.exitCode = 2;
    result.output = QStringLiteral("pellumbra: ") + message + QLatin1Char('\n');
    return result;
}
}

namespace {
// Finds the row by a linear search and hands out a reference into the table itself, so the table
// has to outlive every use of the result. An unknown name throws rather than giving a default.
const FlagOption& flagNamed(std::string_view name)
{
    const std::vector<FlagOption>& flags = flagOptions();
    const auto named
        = std::find_if(flags.begin(), flags.end(), [name](const FlagOption& flag) { return flag.name == name; });
    if (named == flags.end())
        throw std::logic_error("no flag --" + std::string(name));
    return *named;
}
}

// Looking the name up first makes a misspelt flag throw instead of reading as off.
bool StartOptions::isOn(std::string_view flag) const
{
    return flags.count(flagNamed(flag).name) > 0;
}

// Stores the row's own spelling of the name. Setting a flag that is already on, or clearing one
// that is off, changes nothing.
void StartOptions::setOn(std::string_view flag, bool on)
{
    const char* name = flagNamed(flag).name;
    if (on)
        flags.insert(name);
    else
        flags.erase(std::string(name));
}

namespace {
// One choiceOf exists for each kind of field a ChoiceOption can point to, and overload resolution
// picks it inside choiceValue's visitor. A new field type in that variant needs a match here and
// in assignChoice.
std::optional<int> choiceOf(bool value)
{
    return int(value);
}

std::optional<int> choiceOf(int value)
{
    return value;
}

std::optional<int> choiceOf(MathOperation value)
{
    return int(value);
}

// An unset field stays unset instead of becoming 0, since 0 can itself be a choice's value.
template <class T>
std::optional<int> choiceOf(const std::optional<T>& value)
{
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

template <class T>
void assignChoice(T& field, int value)
{
    field = T(value);
}

// More specialised than the template above, so an optional field lands here: the number is
// converted to the type inside, and the field counts as set from then on.
template <class T>
void assignChoice(std::optional<T>& field, int value)
{
    field = T(value);
}
}

// The variant holds pointers to members; the generic lambda is compiled once for each pointer
// type, and options.*field is then the member with its real type.
std::optional<int> choiceValue(const ChoiceOption& option, const StartOptions& options)
{
    return std::visit([&options](auto field) { return choiceOf(options.*field); }, option.field);
}

// The reverse of choiceValue. The value is cast without a check against option.choices, so the
// caller must pass one that the row lists, as readChoice does.
void setChoiceValue(const ChoiceOption& option, StartOptions& options, int value)
{
    std::visit([&options, value](auto field) { assignChoice(options.*field, value); }, option.field);
}

namespace {
// The value name given as third argument is what makes Qt expect a value after the option;
// addFlags leaves it out.
void addNumbers(QCommandLineParser& parser)
{
    for (const NumberOption& number : numberOptions())
        parser.addOption(QCommandLineOption(
            QLatin1String(number.name), QString::fromUtf8(number.help), QLatin1String(number.valueName)));
}

// The cast to int would cut off a fraction, but readNumber passes int fields nothing except values
// that toInt has read, so they arrive exact.
template <class T>
void assign(T& target, double value)
{
    target = static_cast<T>(value);
}

template <class T>
void assign(std::optional<T>& target, double value)
{
    target = static_cast<T>(value);
}

// A whole number for the int fields, any number for the double one: the value
// when it lies from low to high.
std::optional<double> rangedValue(const QString& text, const NumberOption& number, bool whole)
{
    bool ok = false;
    // For an int field, toInt refuses "2.5" outright instead of rounding it. An int fits a double
    // exactly, so both kinds can share the range check below.
    const double value = whole ? text.toInt(&ok) : text.toDouble(&ok);
    if (!ok || !(value >= number.low && value <= number.high))
        return std::nullopt;
    return value;
}

// Reads each row's option that is given into options, by
// read(row, name, value, options); the first refusal's message.
template <class Row, class Read>
std::optional<QString> readGiven(
    const QCommandLineParser& parser, const std::vector<Row>& rows, StartOptions& options, const Read& read)
{
    // Stops at the first refusal, with the rows before it already written to options;
    // parseCommandLine then drops those options. For an option given twice, parser.value returns
    // the last value.
    for (const Row& row : rows) {
        const QString name = QLatin1String(row.name);
        if (!parser.isSet(name))
            continue;
        if (std::optional<QString> refusal = read(row, name, parser.value(name), options))
            return refusal;
    }
    return std::nullopt;
}

// Sets a number given within its range.
std::optional<QString> readNumber(
    const NumberOption& number, const QString& name, const QString& text, StartOptions& options)
{
    // The type of the field decides how the text is read: a pointer to an optional double takes
    // any number, the int kinds take whole numbers.
    const bool whole = !std::holds_alternative<std::optional<double> StartOptions::*>(number.field);
    const std::optional<double> value = rangedValue(text, number, whole);
    if (!value) {
        // QString::number on a double keeps six significant digits, so a limit of 1000000 would
        // print as 1e+06; whole limits go through int to be printed in full.
        const auto bound = [whole](double b) { return whole ? QString::number(int(b)) : QString::number(b); };
        return QStringLiteral("--%1: '%2' is not a %3 from %4 to %5")
            .arg(name, text, whole ? QStringLiteral("whole number") : QStringLiteral("number"), bound(number.low),
                bound(number.high));
    }
    std::visit([&options, &value](auto field) { assign(options.*field, *value); }, number.field);
    return std::nullopt;
}
}

namespace {
void addFlags(QCommandLineParser& parser)
{
    for (const FlagOption& flag : flagOptions())
        parser.addOption(QCommandLineOption(QLatin1String(flag.name), QString::fromUtf8(flag.help)));
}

// Sets each flag either way, so a flag that was not given is switched off, whatever options held
// before.
void readFlags(const QCommandLineParser& parser, StartOptions& options)
{
    for (const FlagOption& flag : flagOptions())
        options.setOn(flag.name, parser.isSet(QLatin1String(flag.name)));
}
}

namespace {
// "level|rising|falling", or "level, rising or falling" with separator ", ".
QString choiceList(const ChoiceOption& option, const QString& separator)
{
    QStringList texts;
    for (const Choice& choice : option.choices)
        texts << QLatin1String(choice.text);
    // With fewer than two texts there is nothing to put " or " between, and constLast must not be
    // called on an empty list. The "|" form serves as the value name in the help.
    if (separator == QLatin1String("|") || texts.size() < 2)
        return texts.join(separator);
    return texts.mid(0, texts.size() - 1).join(separator) + QStringLiteral(" or ") + texts.constLast();
}

void addChoices(QCommandLineParser& parser)
{
    for (const ChoiceOption& option : choiceOptions())
        parser.addOption(QCommandLineOption(
            QLatin1String(option.name), QString::fromUtf8(option.help), choiceList(option, QStringLiteral("|"))));
}

// Sets a choice given.
std::optional<QString> readChoice(
    const ChoiceOption& option, const QString& name, const QString& text, StartOptions& options)
{
    // The message for a word that matches no choice lists all of the row's words, so it stays
    // right when the table changes.
    const auto chosen = std::find_if(option.choices.begin(), option.choices.end(),
        [&text](const Choice& choice) { return text.compare(QLatin1String(choice.text), Qt::CaseInsensitive) == 0; });
    if (chosen == option.choices.end())
        return QStringLiteral("--%1: '%2' is not %3").arg(name, text, choiceList(option, QStringLiteral(", ")));
    setChoiceValue(option, options, chosen->value);
    return std::nullopt;
}

void addPairs(QCommandLineParser& parser)
{
    for (const PairOption& option : pairOptions())
        parser.addOption(
            QCommandLineOption(QLatin1String(option.name), QString::fromUtf8(option.help), QStringLiteral("A,B")));
}

// Sets a pair given.
std::optional<QString> readPair(
    const PairOption& option, const QString& name, const QString& value, StartOptions& options)
{
    // split keeps empty parts: "3," gives "3" and "", and the second fails toInt. parts.value(1)
    // yields an empty string when there is no second part, so "5" is refused without reading past
    // the end, while "1,2,3" fails on the count of parts. The order of A and B is not checked:
    // "9,2" is kept as it is.
    const QStringList parts = value.split(QLatin1Char(','));
    bool okA = false, okB = false;
    const int a = parts.value(0).toInt(&okA), b = parts.value(1).toInt(&okB);
    if (parts.size() != 2 || !okA || !okB || a < option.low || b < option.low || a > option.high || b > option.high)
        return QStringLiteral("--%1: '%2' is not %3").arg(name, value, QLatin1String(option.what));
    options.*option.field = std::make_pair(a, b);
    return std::nullopt;
}
}

namespace {
// --frame: a sync word of whole bytes in hex.
std::optional<QString> readFrame(
    const QCommandLineParser& parser, const QCommandLineOption& frame, StartOptions& options)
{
    if (!parser.isSet(frame))
        return std::nullopt;
    const QString hex = parser.value(frame);
    // The decoded bytes are used here just as a test; what is stored is the text in upper case, so
    // "aa55" and "AA55" give the same setting.
    if (!syncFromHex(hex.toStdString()))
        return QStringLiteral("--frame: '%1' is not a sync word of 1 to 8 bytes in hex, such as AA55").arg(hex);
    options.frame = hex.toUpper();
    return std::nullopt;
}

// --scpi without a port, or --scpi-listen alone, means the usual port.
QStringList withScpiPort(QStringList arguments)
{
    const QString scpi = QStringLiteral("--scpi");
    const QString usual = QStringLiteral("--scpi=%1").arg(ScpiServer::DefaultPort);
    // Loops by index and asks for the size each time, because joining a port to its option
    // shortens the list.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != scpi)
            continue;
        // "--scpi 5026" becomes "--scpi=5026", while "--scpi --baud 9600" gets the usual port and
        // leaves --baud alone. The test for an empty argument is needed because all_of is true for
        // an empty range.
        const bool portFollows = i + 1 < arguments.size() && !arguments[i + 1].isEmpty()
            && std::all_of(arguments[i + 1].begin(), arguments[i + 1].end(), [](QChar c) { return c.isDigit(); });
        // The right side of an assignment is evaluated first (since C++17), so arguments[i] is
        // looked up after takeAt has removed the port behind it.
        if (portFollows)
            arguments[i] = scpi + '=' + arguments.takeAt(i + 1);
        else
            arguments[i] = usual;
    }
    // The "=" keeps --scpi-listen from counting as --scpi. By now each bare --scpi has been
    // rewritten to this form, so the test sees both spellings.
    const bool scpiGiven
        = std::any_of(arguments.begin(), arguments.end(), [&](const QString& a) { return a.startsWith(scpi + '='); });
    const bool listenGiven = std::any_of(arguments.begin(), arguments.end(),
        [](const QString& a) { return a.startsWith(QStringLiteral("--scpi-listen")); });
    // Index 1 is just behind the program's name. Appended at the end instead, the text would be
    // swallowed as the address by a closing "--scpi-listen" that lacks one. The min covers an
    // empty list.
    if (listenGiven && !scpiGiven)
        arguments.insert(std::min<qsizetype>(1, arguments.size()), usual); // before any option that wants a value
    return arguments;
}

std::optional<QString> readScpi(const QCommandLineParser& parser, const QCommandLineOption& scpi,
    const QCommandLineOption& listen, StartOptions& options)
{
    // Returning here does not lose a lone --scpi-listen: withScpiPort has already added the usual
    // port for it.
    if (!parser.isSet(scpi))
        return std::nullopt;
    const QString port = parser.value(scpi);
    const std::optional<std::int32_t> number = textToInt(port.toStdString());
    if (!number || *number < 0 || *number > 65535)
        return QStringLiteral("--scpi: '%1' is not a port from 0 to 65535").arg(port);
    options.scpiPort = *number;
    options.scpiListen = parser.value(listen);
    // An empty address in options stands for loopback, so one given explicitly as empty is refused
    // instead of quietly meaning the same as none.
    if (parser.isSet(listen) && options.scpiListen.isEmpty())
        return QStringLiteral("--scpi-listen: an address is missing");
    return std::nullopt;
}
}

CommandLine parseCommandLine(const QStringList& givenArguments)
{
    // --reconnect takes an optional value, which Qt's parser cannot say.
    const QString reconnectByName = QStringLiteral("--reconnect=path");
    QStringList arguments = withScpiPort(givenArguments);
    // Qt's parser reports an error for a value on an option declared without one, so this spelling
    // is taken out, the plain --reconnect put in once, and the difference carried in byName.
    const bool byName = arguments.removeAll(reconnectByName) > 0;
    if (byName)
        arguments << QStringLiteral("--reconnect");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Desktop oscilloscope for a microcontroller's serial stream: two bytes per sample, the first "
                       "the 8-bit value, a rising trigger, 500 samples per sweep."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption port(QStringLiteral("port"),
        QStringLiteral("Port to use, as typed into the port box: a COM number (3 means "
                       "COM3) or a device path such as /dev/ttyACM0."),
        QStringLiteral("NAME"));
    const QCommandLineOption baud(
        QStringLiteral("baud"), QStringLiteral("Bit rate, as typed into the baud box."), QStringLiteral("RATE"));
    const QCommandLineOption reconnect(QStringLiteral("reconnect"),
        QStringLiteral("When the device goes away (a reset, a replug), wait for the same device and open it again. "
                       "--reconnect=path also waits for a device the system knows only by its name (a "
                       "pseudo-terminal, a built-in port): whatever has that name next is opened."));
    const QCommandLineOption reference(QStringLiteral("reference"),
        QStringLiteral("Load a sweep saved as CSV, or a WAV recording's first channel, as a reference trace "
                       "(up to four; may be given again)."),
        QStringLiteral("FILE"));
    const QCommandLineOption record(QStringLiteral("record"),
        QStringLiteral("Record every sample received to this new WAV file (an existing file is refused)."),
        QStringLiteral("FILE.wav"));
    const QCommandLineOption replay(QStringLiteral("replay"),
        QStringLiteral("Play a WAV recording (8- or 16-bit PCM) instead of a port."), QStringLiteral("FILE"));
    const QCommandLineOption scpi(QStringLiteral("scpi"),
        QStringLiteral("Remote control over SCPI (as \"Fernsteuerung (SCPI)\"), on this TCP port of the loopback "
                       "address only (5025 without; 0: one the system picks, named on stderr)."),
        QStringLiteral("PORT"));
    const QCommandLineOption scpiListen(QStringLiteral("scpi-listen"),
        QStringLiteral("The address the remote control listens on instead of the loopback one, such as 0.0.0.0. "
                       "Anyone who can reach it can control the program."),
        QStringLiteral("ADDR"));
    const QCommandLineOption frame(QStringLiteral("frame"),
        QStringLiteral("A sync word before each frame, in hex (AA55): a frame is the sync word, the samples and the "
                       "--checksum; a bad or shifted frame is dropped and the stream resyncs at the next sync word."),
        QStringLiteral("HEX"));
    // The help lists options in the order they are added, so the order of these calls is the order
    // the user sees.
    parser.addOptions({help, version, port, baud});
    addChoices(parser);
    addNumbers(parser);
    addPairs(parser);
    parser.addOptions({frame, reconnect, reference, record, replay, scpi, scpiListen});
    addFlags(parser);

    // parse() reports failure and returns, where process() would print and end the program itself;
    // the caller gets to decide through exitCode.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));

    CommandLine result;
    // Comes before the values are read, so --help works beside a value that would be refused; an
    // unknown option has already been refused above. With both given, the help wins over the
    // version.
    if (parser.isSet(help) || parser.isSet(version)) {
        result.exitCode = 0;
        result.output = parser.isSet(help) ? parser.helpText()
                                           : QStringLiteral("pellumbra %1\n").arg(QStringLiteral(PELLUMBRA_VERSION));
        return result;
    }
    if (parser.isSet(port))
        result.options.port = parser.value(port);
    result.options.references = parser.values(reference);
    // The rate is checked to be a whole number but kept as typed, since the field stands for text
    // put into the baud box. No range is checked here.
    if (parser.isSet(baud)) {
        const QString rate = parser.value(baud);
        if (!textToInt(rate.toStdString()))
            return refuse(QStringLiteral("--baud: '%1' is not a whole number").arg(rate));
        result.options.baud = rate;
    }
    // The braces call all six readers, from left to right, before the loop looks at any result.
    // With several bad options the first in this order is reported, so a bad pair is named before
    // a bad port, wherever they stand on the command line.
    for (const std::optional<QString>& refusal : {readGiven(parser, pairOptions(), result.options, readPair),
             readRecordingOptions(parser, record, replay, result.options),
             readGiven(parser, choiceOptions(), result.options, readChoice),
             readGiven(parser, numberOptions(), result.options, readNumber),
             readScpi(parser, scpi, scpiListen, result.options), readFrame(parser, frame, result.options)})
        if (refusal)
            return refuse(*refusal);
    // Needs format, frame and checksum together, so it has to follow the readers. An explicit
    // checksum of none passes, as does any combination when no format was given.
    if (const StartOptions& chosen = result.options; chosen.format
        && WireFormats::wordBytes(WireFormat(*chosen.format)) == 0
        && (chosen.frame || chosen.checksum.value_or(int(Checksum::None)) != int(Checksum::None)))
        return refuse(QStringLiteral("--frame and --checksum are for binary samples; text lines have none"));
    readFlags(parser, result.options);
    result.options.reconnect = parser.isSet(reconnect);
    result.options.reconnectByName = byName;
    return result;
}
