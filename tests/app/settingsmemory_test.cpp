// Remembered settings: stored at the end, restored at the next start, the
// command line over them, a damaged store ignored.
#include "app/settingsmemory.h"
#include "app/windowoptions.h"
#include "features/channels/channels.h"
#include "features/channels/mathtrace.h"
#include "features/channels/xymode.h"
#include "features/connection/reconnect.h"
#include "features/connection/wireformatchoice.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/freesize.h"
#include "features/presentation/languagemenu.h"
#include "features/presentation/rememberitem.h"
#include "features/reading/cursors.h"
#include "features/reading/displayaids.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// Each test gets its own temporary folder, deleted with the fixture, so no test sees another's
// store or the user's own settings.
struct SettingsMemoryTest : WindowFixture {
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("pellumbra.conf")); }
    // A new QSettings for each call. Used as a temporary, it dies at the end of the statement, and
    // its destructor writes pending changes to the file, so the next store() or QFile finds them
    // there.
    std::unique_ptr<QSettings> store() const { return std::make_unique<QSettings>(path(), QSettings::IniFormat); }
    // Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, not the
    // test. WriteOnly truncates what stood there, and the file is closed on return, before
    // anything reads it.
    void writeFile(const QByteArray& text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The next start's options, with arguments on its command line.
    CommandLine nextStart(const QStringList& arguments, QString& warning) const
    {
        // The program's name goes first, as in argv, so a test lists only the arguments it cares
        // about.
        const QStringList line = QStringList {QStringLiteral("pellumbra")} + arguments;
        return withStoredSettings(line, parseCommandLine(line), readSettings(*store()), warning);
    }
};

TEST_F(SettingsMemoryTest, EverySettingComesBackAtTheNextStart)
{
    window->captureTools().setTriggerMode(TriggerMode::Falling);
    window->captureTools().setAutoRun(true);
    window->timeBaseMenu().setLength(1000);
    window->timeBaseMenu().setPreTrigger(25);
    window->timeBaseMenu().setTimeAxis(true);
    window->timeBaseMenu().setSampleRate(5760.5);
    window->displayAids().setLevelLine(true);
    window->displayAids().setReferenceVolts(3.3);
    window->enterTriggerLevel(90);
    window->enterPort(QStringLiteral("/dev/ttyACM7"));
    window->enterBaudRate(QStringLiteral("57600"));
    window->rememberItem().setRemember(true);
    window->reconnect().setOn(true);
    window->freeSize().setOn(true);
    window->languageMenu().setEnglish(true);
    window->channels().setTwoChannels(true);
    window->channels().setTriggerSource(Channel::B);
    window->channels().setShown(Channel::A, false);
    window->xyMode().setOn(true);
    window->mathTrace().setOperation(MathOperation::BMinusA);
    window->channels().setReferenceVoltsB(2.5);
    window->cursors().setOnEdges(true);
    window->cursors().setLevelsOn(true);
    window->cursors().setLevels(40, 210);
    auto* format = window->findChild<WireFormatChoice*>();
    format->setFormatSetting(int(WireFormat::U8));
    format->setFrameSetting(QStringLiteral("a55a"));
    format->setChecksumSetting(int(Checksum::Crc16));
    const StartOptions before = optionsOf(*window);
    writeSettings(*store(), before, QPoint(120, 80), QSize(1200, 700));

    QString warning;
    const CommandLine line = nextStart({}, warning);
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    EXPECT_TRUE(line.options.isOn("remember"));
    EXPECT_EQ(readSettings(*store()).place, QPoint(120, 80));
    EXPECT_EQ(readSettings(*store()).size, QSize(1200, 700));

    window = std::make_unique<MainWindow>(testErrors());
    window->show();
    applyOptions(*window, line.options);
    EXPECT_EQ(argumentsOf(optionsOf(*window)), argumentsOf(before));
    EXPECT_TRUE(line.options.english);
    EXPECT_EQ(engine().length(), 1000);
    EXPECT_EQ(engine().triggerLevel(), 90);
    EXPECT_EQ(window->portText(), "/dev/ttyACM7");
    EXPECT_EQ(port().baudRate(), 57600);
    EXPECT_TRUE(window->rememberItem().remembers());
    EXPECT_TRUE(window->reconnect().isOn());
    EXPECT_TRUE(window->freeSize().isOn());
    EXPECT_TRUE(engine().twoChannels());
    EXPECT_EQ(engine().triggerSource(), Channel::B);
    EXPECT_FALSE(window->channels().isShown(Channel::A));
    EXPECT_TRUE(window->xyMode().isOn());
    EXPECT_EQ(window->mathTrace().operation(), MathOperation::BMinusA);
    EXPECT_EQ(window->channels().referenceVoltsB(), 2.5);
    EXPECT_TRUE(window->cursors().onEdges());
    EXPECT_TRUE(window->cursors().levelsOn());
    EXPECT_EQ(window->cursors().levels(), (std::array<double, 2> {40, 210}));
    const WireSettings wire = window->findChild<WireFormatChoice*>()->settings();
    EXPECT_EQ(wire.format, WireFormat::U8);
    EXPECT_EQ(wire.channels, 2);
    EXPECT_EQ(wire.sync, (std::vector<std::uint8_t> {0xA5, 0x5A}));
    EXPECT_EQ(wire.checksum, Checksum::Crc16);
}

// A flag that an on/off item holds is set and read through that item alone:
// each one, set by itself, reads back set and turns its item over, and off again.
TEST_F(SettingsMemoryTest, EveryFlagsItemHoldsItsOption)
{
    for (const FlagOption& flag : flagOptions()) {
        if (!flag.item)
            continue;
        SCOPED_TRACE(flag.name);
        const auto* item = window->findChild<QAction*>(QLatin1String(flag.item));
        ASSERT_TRUE(item && item->isCheckable());
        for (const bool on : {true, false}) {
            StartOptions options;
            options.channels = 2; // so that a channel may be hidden
            options.setOn(flag.name, on);
            applyOptions(*window, options);
            EXPECT_EQ(item->isChecked(), on != flag.shownOff);
            EXPECT_EQ(optionsOf(*window).isOn(flag.name), on);
        }
    }
}

// Every number, choice and pair is set and read through its holder alone:
// one object of the window so named, whose property takes each end of a
// number's range, each choice and a pair, and reads it back.
TEST_F(SettingsMemoryTest, EveryValuesHolderHoldsItsOption)
{
    const auto holds = [this](const OptionHolder& holder) {
        EXPECT_EQ(window->findChildren<QObject*>(QLatin1String(holder.object)).size(), 1) << holder.object;
    };
    const auto given = [this](const QString& argument, const QStringList& context = {}) {
        const CommandLine line
            = parseCommandLine(QStringList {QStringLiteral("pellumbra"), QStringLiteral("--channels=2")} + context
                + QStringList {argument});
        EXPECT_FALSE(line.exitCode) << line.output.toStdString();
        applyOptions(*window, line.options);
        return optionsOf(*window);
    };
    for (const NumberOption& number : numberOptions()) {
        SCOPED_TRACE(number.name);
        holds(number.holder);
        for (const double value : {number.high, number.low}) {
            const QString argument = QStringLiteral("--%1=%2").arg(number.name).arg(value, 0, 'g', 12);
            // A level is in the samples' counts: its extremes are a 16-bit word's.
            const QStringList span = number.name == std::string_view("level")
                ? QStringList {value < 0 ? QStringLiteral("--format=s16le") : QStringLiteral("--format=u16le")}
                : QStringList {};
            EXPECT_TRUE(argumentsOf(given(argument, span)).contains(argument)) << argument.toStdString();
        }
    }
    for (const ChoiceOption& option : choiceOptions()) {
        SCOPED_TRACE(option.name);
        holds(option.holder);
        // A check frames binary samples, which the formats tried before may not be.
        const QStringList binary = option.name == std::string_view("checksum")
            ? QStringList {QStringLiteral("--format=pairs")}
            : QStringList {};
        for (const Choice& choice : option.choices)
            EXPECT_EQ(choiceValue(option, given(QStringLiteral("--%1=%2").arg(option.name, choice.text), binary)),
                choice.value)
                << choice.text;
    }
    for (const PairOption& pair : pairOptions()) {
        SCOPED_TRACE(pair.name);
        holds(pair.holder);
        EXPECT_EQ(given(QStringLiteral("--%1=20,30").arg(pair.name)).*pair.field, std::make_pair(20, 30));
    }
}

TEST_F(SettingsMemoryTest, TheCommandLineWinsOverStoredSettings)
{
    window->timeBaseMenu().setLength(1000);
    window->timeBaseMenu().setRoll(true);
    window->enterPort(QStringLiteral("7"));
    writeSettings(*store(), optionsOf(*window), QPoint(), QSize());
    QString warning;
    const CommandLine line = nextStart({"--length", "2000", "--port=5"}, warning);
    EXPECT_EQ(line.options.length, 2000);
    EXPECT_EQ(line.options.port, "5");
    EXPECT_TRUE(line.options.isOn("roll")); // stored, not contradicted
    EXPECT_TRUE(line.options.isOn("remember")); // stored
}

TEST_F(SettingsMemoryTest, OffNothingIsReadOrWritten)
{
    QString warning;
    // Nothing stored, nothing asked: the start is as without a store, and
    // forgetting writes no file.
    EXPECT_FALSE(nextStart({"--length", "2000"}, warning).options.isOn("remember"));
    forgetSettings(*store());
    EXPECT_FALSE(QFile::exists(path()));

    // Switched off after a run that stored: the store is emptied at the end.
    writeSettings(*store(), optionsOf(*window), QPoint(1, 2), QSize());
    forgetSettings(*store());
    const CommandLine line = nextStart({}, warning);
    EXPECT_FALSE(line.options.isOn("remember"));
    EXPECT_EQ(argumentsOf(line.options), argumentsOf(StartOptions {}));

    // --remember with nothing stored: on, with the defaults.
    EXPECT_TRUE(nextStart({"--remember"}, warning).options.isOn("remember"));
    EXPECT_TRUE(warning.isEmpty());
}

TEST_F(SettingsMemoryTest, ADamagedStoreIsIgnoredWithOneLine)
{
    struct Case {
        QByteArray file;
        std::string warning;
    };
    const std::string keptAside = " (kept as " + path().toStdString() + ".bad)";
    const Case cases[] = {
        {"remember=true\n[options]\nlength=abc\nroll=true\n",
            "pellumbra: stored settings ignored: --length: 'abc' is not a whole number from 10 to 1000000\n"},
        {"remember=true\n[options]\ncolour=red\n", "pellumbra: stored settings ignored: Unknown option 'colour'.\n"},
        // (Each file of another size: Qt knows a file again by its size and time.)
        {"remember=true\n[options\nlength=100000\n",
            "pellumbra: stored settings ignored: its format is damaged" + keptAside + "\n"},
        {"[Desktop Entry]\nName=Another program's\n",
            "pellumbra: stored settings ignored: its format is damaged" + keptAside + "\n"},
    };
    for (const Case& c : cases) {
        writeFile(c.file);
        QString warning;
        const CommandLine line = nextStart({"--length", "700", "--remember"}, warning);
        EXPECT_EQ(warning.toStdString(), c.warning) << c.file.toStdString();
        EXPECT_TRUE(line.options.isOn("remember"));
        EXPECT_EQ(line.options.length, 700); // the command line still holds
        EXPECT_FALSE(line.options.isOn("roll"));
    }
    // Stored at the end, the settings replace the damaged store.
    writeSettings(*store(), optionsOf(*window), QPoint(), QSize());
    QString none;
    EXPECT_TRUE(nextStart({}, none).options.isOn("remember"));
    EXPECT_TRUE(none.isEmpty()) << none.toStdString();

    // What was damaged is kept aside, not overwritten.
    QFile aside(path() + QStringLiteral(".bad"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("[Desktop Entry]\nName=Another program's\n"));

    // A store that cannot be read: a folder where the file should be.
    QFile::remove(path());
    ASSERT_TRUE(QDir().mkdir(path()));
    QString warning;
    nextStart({"--remember"}, warning);
    EXPECT_EQ(warning.toStdString(), "pellumbra: stored settings ignored: it cannot be read\n");
}

TEST_F(SettingsMemoryTest, WhatCannotBeStoredOrReadWithoutWaitingIsSaid)
{
    // A FIFO where the file should be: refused at once, never opened.
    const QByteArray config = folder.filePath(QStringLiteral("config")).toLocal8Bit();
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(config + "/pellumbra")));
    // Mode 0600 lets the owner read and write, so the refusal is about the kind of file, not its
    // permissions. Opening a FIFO for reading would block until a writer came, and the start would
    // hang.
    ASSERT_EQ(::mkfifo((config + "/pellumbra/pellumbra.conf").constData(), 0600), 0);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The environment belongs to the whole process. Until it is put back below, use EXPECT and not
    // ASSERT, which would return early and leave later tests with this folder.
    qputenv("XDG_CONFIG_HOME", config);
    QString problem;
    const std::unique_ptr<QSettings> fifoStore = systemSettings(problem);
    EXPECT_EQ(fifoStore, nullptr);
    EXPECT_TRUE(problem.endsWith(QStringLiteral("pellumbra.conf is no regular file"))) << problem.toStdString();
    // Without a store, keepSettings() reports the problem handed to it instead of writing.
    EXPECT_TRUE(keepSettings(nullptr, problem, true, optionsOf(*window), QPoint(), QSize())
                    .startsWith(QStringLiteral("pellumbra: settings not stored: ")));
    qputenv("XDG_CONFIG_HOME", saved);

    // A folder that cannot be written (a file in the way stops root, too).
    writeFile("in the way");
    QSettings blocked(path() + QStringLiteral("/pellumbra.conf"), QSettings::IniFormat);
    // Here the store exists and no problem is known beforehand, so the failure shows only when
    // writing. The path names pellumbra.conf twice because the first is the file in the way.
    EXPECT_EQ(keepSettings(&blocked, {}, true, optionsOf(*window), QPoint(), QSize()).toStdString(),
        "pellumbra: settings not stored: " + path().toStdString() + "/pellumbra.conf cannot be written\n");
}
}
