/*
 * Keeps the start options and the window's place and size in a QSettings store, with the command
 * line's own form as the link between the two. Writing turns options into arguments and splits
 * each into key and value; reading joins them into arguments again, which are then parsed ahead of
 * the ones given. A damaged or foreign store is set aside on reading, and stored arguments that
 * fail to parse are dropped as a whole.
 */
#include "app/settingsmemory.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <variant>

namespace {
const QString RememberKey = QStringLiteral("remember");
const QString PlaceKey = QStringLiteral("window/place");
const QString SizeKey = QStringLiteral("window/size");
const QString OptionsGroup = QStringLiteral("options");
const QString On = QStringLiteral("true");

QString textOf(int value)
{
    return QString::number(value);
}

QString textOf(double value)
{
    // Twelve significant digits keep 0.1 as "0.1"; digits beyond that are rounded away.
    return QString::number(value, 'g', 12);
}

template <class Add, class T>
void addNumber(const Add& add, const char* name, const T& value)
{
    add(name, textOf(value));
}

// An optional number is stored only when set.
template <class Add, class T>
void addNumber(const Add& add, const char* name, const std::optional<T>& value)
{
    if (value)
        add(name, textOf(*value));
}
}

namespace {
// The choice's word for what options holds; none where it holds what it
// holds without the option, or what no word stands for.
const char* choiceText(const ChoiceOption& option, const StartOptions& options)
{
    const std::optional<int> value = choiceValue(option, options);
    if (!value || value == choiceValue(option, StartOptions {}))
        return nullptr;
    for (const Choice& choice : option.choices)
        if (choice.value == *value)
            return choice.text;
    return nullptr;
}
}

QStringList argumentsOf(const StartOptions& options)
{
    QStringList arguments;
    auto add = [&arguments](const char* name, const QString& value) {
        arguments << QStringLiteral("--%1=%2").arg(QLatin1String(name), value);
    };
    auto flag = [&arguments](const char* name, bool on) {
        if (on)
            arguments << QStringLiteral("--") + QLatin1String(name);
    };
    if (options.port)
        add("port", *options.port);
    if (options.baud)
        add("baud", *options.baud);
    // An empty frame is left out like an unset one, whereas port and baud are written whenever
    // they are set.
    if (options.frame && !options.frame->isEmpty())
        add("frame", *options.frame);
    // One argument carries both settings: "--reconnect=path" when by name, plain "--reconnect"
    // otherwise. By name without reconnect writes nothing.
    if (options.reconnect && options.reconnectByName)
        add("reconnect", QStringLiteral("path"));
    else
        flag("reconnect", options.reconnect);
    for (const ChoiceOption& c : choiceOptions())
        if (const char* text = c.kept ? choiceText(c, options) : nullptr)
            add(c.name, QLatin1String(text));
    for (const PairOption& p : pairOptions())
        if (const auto& pair = options.*p.field)
            add(p.name, QStringLiteral("%1,%2").arg(pair->first).arg(pair->second));
    // The field is a variant of member pointers, one type for each kind of number; the member's
    // type then picks the addNumber overload, so an unset optional adds nothing.
    for (const NumberOption& n : numberOptions())
        std::visit([&add, &n, &options](auto field) { addNumber(add, n.name, options.*field); }, n.field);
    for (const FlagOption& f : flagOptions())
        if (f.kept)
            flag(f.name, options.isOn(f.name));
    return arguments;
}

namespace {
// Keys that no version of ours writes: a file that holds them is no store of ours.
bool holdsForeignKeys(const QSettings& store)
{
    // allKeys() gives keys with their group, such as "options/baud", hence the prefix test. An
    // empty store holds no foreign key.
    const QStringList allKeys = store.allKeys();
    return std::any_of(allKeys.cbegin(), allKeys.cend(), [](const QString& key) {
        return key != RememberKey && key != PlaceKey && key != SizeKey && !key.startsWith(OptionsGroup + '/');
    });
}

// "its format is damaged", naming where the file was kept.
QString setAside(const QSettings& store)
{
    const QString path = store.fileName();
    const QString aside = path + QStringLiteral(".bad");
    // QFile::rename does not replace an existing file, so an earlier ".bad" has to go first; only
    // the latest one is kept.
    QFile::remove(aside);
    if (store.format() == QSettings::IniFormat && QFile::rename(path, aside))
        return QStringLiteral("its format is damaged (kept as %1)").arg(aside);
    return QStringLiteral("its format is damaged");
}
}

StoredSettings readSettings(QSettings& store)
{
    StoredSettings stored;
    // A store that cannot be accessed stays where it is; only damaged or foreign content is set
    // aside.
    if (store.status() == QSettings::AccessError) {
        stored.problem = QStringLiteral("it cannot be read");
        return stored;
    }
    if (store.status() != QSettings::NoError || holdsForeignKeys(store)) {
        stored.problem = setAside(store);
        return stored;
    }
    stored.remember = store.value(RememberKey).toString() == On;
    store.beginGroup(OptionsGroup);
    for (const QString& name : store.childKeys()) {
        const QString value = store.value(name).toString();
        // Undoes the split made in writeSettings: baud with 9600 becomes "--baud=9600", reconnect
        // with "true" becomes "--reconnect".
        stored.arguments << (value == On ? QStringLiteral("--") + name : QStringLiteral("--%1=%2").arg(name, value));
    }
    store.endGroup();
    // A missing key gives an invalid QVariant, which does not convert. QPoint() is (0, 0), so that
    // place counts as none stored.
    if (const QVariant place = store.value(PlaceKey); place.canConvert<QPoint>() && place.toPoint() != QPoint())
        stored.place = place.toPoint();
    if (const QVariant size = store.value(SizeKey); size.canConvert<QSize>() && size.toSize().isValid())
        stored.size = size.toSize();
    return stored;
}

void writeSettings(QSettings& store, const StartOptions& options, QPoint place, QSize size)
{
    // Without clearing first, an option no longer set would survive from the previous write.
    store.clear();
    store.setValue(RememberKey, On);
    store.beginGroup(OptionsGroup);
    for (const QString& argument : argumentsOf(options)) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // For "--baud=9600" equals is 6, so the name is the 4 characters from 2, "baud", and the
        // value starts at 7. Only the first "=" splits, so a value may hold more of them. A flag
        // has none: -1 takes the rest as its name.
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        store.setValue(name, equals < 0 ? On : argument.mid(equals + 1));
    }
    store.endGroup();
    store.setValue(PlaceKey, place);
    store.setValue(SizeKey, size);
    // Writes out now, so that keepSettings finds a failure in status().
    store.sync();
}

void forgetSettings(QSettings& store)
{
    // With nothing stored there is nothing to clear, and the store is not written at all.
    if (store.allKeys().isEmpty())
        return;
    store.clear();
    store.sync();
}

QString keepSettings(
    QSettings* store, const QString& problem, bool remember, const StartOptions& options, QPoint place, QSize size)
{
    // Without a store, problem is the reason to report. An empty result means that all went well.
    if (!store)
        return QStringLiteral("pellumbra: settings not stored: %1\n").arg(problem);
    if (remember)
        writeSettings(*store, options, place, size);
    else
        forgetSettings(*store);
    if (store->status() != QSettings::NoError)
        return QStringLiteral("pellumbra: settings not stored: %1 cannot be written\n").arg(store->fileName());
    return {};
}

CommandLine withStoredSettings(
    const QStringList& arguments, const CommandLine& given, const StoredSettings& stored, QString& warning)
{
    // Starting from the given command line, each early return below leaves its options as they
    // were.
    CommandLine result = given;
    // Whether it asks to be remembered is unknown: say so either way.
    if (!stored.problem.isEmpty()) {
        warning = QStringLiteral("pellumbra: stored settings ignored: %1\n").arg(stored.problem);
        return result;
    }
    if (!given.options.isOn("remember") && !stored.remember)
        return result;
    result.options.setOn("remember", true);
    // The parser expects the program's name first; the fallback covers an empty argument list.
    const QStringList program {arguments.value(0, QStringLiteral("pellumbra"))};
    // Checked alone: a value given again on the command line hides no damage.
    if (const CommandLine alone = parseCommandLine(program + stored.arguments); alone.exitCode) {
        // 11 is the length of "pellumbra: ", which the warning already begins with.
        warning = QStringLiteral("pellumbra: stored settings ignored: %1").arg(alone.output.mid(11));
        return result;
    }
    // Given after the stored ones, the command line's options win.
    const CommandLine merged = parseCommandLine(program + stored.arguments + arguments.mid(1));
    // Only the options come from the merged parse; everything else in the result stays as given.
    result.options = merged.options;
    // Needed again, since the line above replaced the options in which it was set.
    result.options.setOn("remember", true);
    return result;
}
