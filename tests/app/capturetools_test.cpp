// The "Extras" menu: its shortcuts, saving, zoom reset and the byte skip.
#include "acquisition/packetsplitter.h"
#include "base/streamformat.h"
#include "display/statusfield.h"
#include "display/stepslider.h"
#include "features/presentation/capturetools.h"
#include "features/trigger/timebasemenu.h"
#include "features/trigger/triggersettings.h"
#include "tests/support/drag.h"
#include "tests/support/smalldisk.h"
#include "tests/support/stream.h"
#include "tests/support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The window with its save dialog replaced by a function, so that saving runs without anyone to
// answer. Tests set the answer, trigger an action by its object name, and then look at the folder
// and at the error boxes.
struct CaptureToolsTest : WindowFixture {
    QTemporaryDir folder;
    QString answer; // what the save dialog answers
    // The paths the dialog was opened with, one for each time it was asked, a cancelled one
    // included.
    QStringList asked;
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The answer is read when the dialog would open, not now, so a test sets it before it
        // triggers the save. An empty answer stands for cancel.
        window->captureTools().setAskPath([this](const QString&, const QString& suggested, const QString&) {
            asked << suggested;
            return answer;
        });
    }
    // Looked up by object name and not by the text shown, so a change of wording doesn't break the
    // lookup. An unknown name gives null, which the callers use unchecked.
    QAction* action(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }
    // The keys go to the window as a whole. Shortcuts need it active, so tests activate it and
    // wait before calling this.
    void key(const QKeySequence& keys) { QTest::keySequence(window.get(), keys); }
    void showSweep(std::uint8_t value = 150)
    {
        feed(std::vector<std::uint8_t>(500, value));
        // A fatal assertion in a helper leaves the helper alone: the test is marked as failed but
        // goes on after the call.
        ASSERT_TRUE(chart->hasShownSweep());
    }
    // Hidden files are listed too, so a leftover whose name starts with a dot would also show up.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(CaptureToolsTest, ShortcutsWorkWithTheMenuClosed)
{
    // Each group of Extras with its items and their keys.
    QStringList texts;
    // Writes the menu as text, a line for each group and an indented one for each item, with
    // separators left out. An item's own submenu is not opened, so it appears by its title alone.
    for (QAction* group : window->findChild<QMenu*>("extrasMenu")->actions()) {
        if (group->isSeparator())
            continue;
        if (!group->menu()) {
            texts << group->text() + QLatin1Char('\t') + group->shortcut().toString();
            continue;
        }
        texts << group->text();
        for (QAction* a : group->menu()->actions())
            if (!a->isSeparator())
                texts << QStringLiteral("  ") + a->text() + QLatin1Char('\t') + a->shortcut().toString();
    }
    // Compared as one text, so an item added, renamed, moved or given another key fails here, and
    // this list has to change along with the menu.
    EXPECT_EQ(texts.join(QLatin1Char('\n')).toStdString(),
        "Automatisch einstellen\tF8\n"
        "&Trigger\n"
        "  Trigger: Pegel\tCtrl+1\n"
        "  Trigger: steigende Flanke\tCtrl+2\n"
        "  Trigger: fallende Flanke\tCtrl+3\n"
        "  Auto\tCtrl+4\n"
        "  Einzelschuss\tCtrl+E\n"
        "  Triggerpegel…\t\n"
        "  Hysterese…\t\n"
        "  Holdoff…\t\n"
        "  Trigger&quelle\t\n"
        "  Mittelwert über N Sweeps\t\n"
        "  Sweeps im Mittel…\t\n"
        "&Zeitbasis\n"
        "  Sweeplänge\t\n"
        "  Vortrigger\t\n"
        "  Rollen\t\n"
        "  Zeitachse\t\n"
        "  Abtastrate…\t\n"
        "&Anzeige\n"
        "  Zoom zurücksetzen\tCtrl+0\n"
        "  Pegellinie\t\n"
        "  Referenzspannung\t\n"
        "  Cursor\tCtrl+U\n"
        "  Spannungscursor\t\n"
        "  An Flanke\t\n"
        "  Cursor nach links\tLeft\n"
        "  Cursor nach rechts\tRight\n"
        "  Cursor wechseln\tTab\n"
        "  Zoom-Rahmen\t\n"
        "  Fenstergröße frei\t\n"
        "  Nachleuchten\t\n"
        "  Dunkel\t\n"
        "  &Sprache\t\n"
        "  Referenzen\t\n"
        "&Kanäle\n"
        "  Zwei Kanäle\t\n"
        "  Kanal A zeigen\t\n"
        "  Kanal B zeigen\t\n"
        "  Referenzspannung B\t\n"
        "  &Kanäle im Rahmen\t\n"
        "  XY\t\n"
        "  XY &waagrecht\t\n"
        "  XY &senkrecht\t\n"
        "  &Rechnen\t\n"
        "&Messen\n"
        "  Messungen\tCtrl+M\n"
        "  Spektrum\tCtrl+F\n"
        "  Histogramm\t\n"
        "  Trend\t\n"
        "  Nur zwischen den Cursorn\t\n"
        "  Maskentest\t\n"
        "&Verlauf und Aufnahme\n"
        "  Verlauf\t\n"
        "  Aufnahme starten…\tCtrl+R\n"
        "  Aufnahme abspielen…\tCtrl+O\n"
        "&Datei\n"
        "  Sweep speichern…\tCtrl+S\n"
        "  Bild speichern…\tCtrl+Shift+S\n"
        "  Bild mit Messwerten\t\n"
        "&Schnittstelle\n"
        "  Ein Byte überspringen\tCtrl+K\n"
        "  Einstellungen merken\t\n"
        "  Automatisch verbinden\t\n"
        "  Automatisch verbinden auch nach Namen (ohne Gerätekennung)\t\n"
        "  Stop hält nur an\t\n"
        "  &Datenformat\t\n"
        "  Fernsteuerung (SCPI)\t");
    EXPECT_TRUE(action("levelTrigger")->isChecked());
    EXPECT_FALSE(action("autoRun")->isChecked());

    // Shortcuts reach an active window only, and activation takes effect through the event loop,
    // so the test waits for it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The engine is asked as well as the menu, so a key that merely ticked its item would not
    // pass.
    key(Qt::CTRL | Qt::Key_2);
    EXPECT_EQ(engine().triggerMode(), TriggerMode::Rising);
    EXPECT_TRUE(action("risingTrigger")->isChecked());
    key(Qt::CTRL | Qt::Key_3);
    EXPECT_EQ(engine().triggerMode(), TriggerMode::Falling);
    key(Qt::CTRL | Qt::Key_1);
    EXPECT_EQ(engine().triggerMode(), TriggerMode::Level);
    key(Qt::CTRL | Qt::Key_4);
    EXPECT_TRUE(engine().autoRun());
    key(Qt::CTRL | Qt::Key_E);
    EXPECT_TRUE(engine().singleShot());

    // Single shot: the sweep is held, Start arms the next one; the port stays open.
    press(startButton);
    showSweep();
    EXPECT_TRUE(engine().isHeld());
    EXPECT_TRUE(port().isOpen());
    // With a held sweep, Start releases the hold for another one and needn't open the port again.
    press(startButton);
    EXPECT_FALSE(engine().isHeld());
    press(stopButton);
}

TEST_F(CaptureToolsTest, SweepSavesAsCsvThroughASaveFile)
{
    QAction* save = action("saveSweep");
    EXPECT_FALSE(save->isEnabled()); // no sweep shown yet
    showSweep(200);
    EXPECT_TRUE(save->isEnabled());

    answer = folder.filePath("sweep.csv");
    save->trigger();
    // Asserted and not just expected, since the next line reads the first entry.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(QFileInfo(asked[0]).fileName().contains(QRegularExpression("^pellumbra-\\d{8}-\\d{6}\\.csv$")))
        << asked[0].toStdString();
    QFile written(answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    // 501 line feeds, one for the header and one for each row, split the text into 502 parts, the
    // last of them empty.
    ASSERT_EQ(lines.size(), 502); // header, 500 rows, nothing after the last LF
    // Rows count from 1. The volts come from the 5 V reference and 256 steps: 200 / 256 * 5 is
    // 3.90625, written with three decimals.
    EXPECT_EQ(lines[1], "1,200,3.906");
    EXPECT_EQ(lines[500], "500,200,3.906");
    EXPECT_TRUE(takeErrorBoxes().empty());

    answer.clear(); // the dialog cancelled
    save->trigger();
    // The cancelled save neither added a file nor left a temporary one beside the first.
    EXPECT_EQ(files(), QStringList({"sweep.csv"}));

    // Clearing takes the shown sweep away, and with it the thing there was to save.
    press(clearButton);
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(CaptureToolsTest, AFailedSaveNamesThePathAndLeavesNoFile)
{
    showSweep();
    const QString unwritable = QStringLiteral("/proc/pellumbra-sweep.csv"); // refused even to root
    // Three ways to fail: a folder in place of a file, a place that takes no new files, and a path
    // whose folder doesn't exist.
    for (const QString& target : {folder.path(), unwritable, folder.filePath("missing/sweep.csv")}) {
        answer = target;
        action("saveSweep")->trigger();
        const auto boxes = takeErrorBoxes();
        // Exactly one box for each failure. Taking the boxes also empties the list for the next
        // target.
        ASSERT_EQ(boxes.size(), 1u) << target.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(target)) << boxes[0].text.toStdString();
        EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    }
    // This path lies outside the temporary folder, so the check on the folder's files can't cover
    // it.
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(CaptureToolsTest, AFullDiskFailsTheSaveAndKeepsWhatWasThere)
{
    // 65,536 bytes in all, mounted inside the test's folder. Where mounting isn't possible the
    // test is skipped with the reason and not failed.
    SmallDisk disk(folder.filePath("disk").toStdString(), std::size_t(64) * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.error();
    showSweep();
    const QDir diskFolder(QString::fromStdString(disk.folder()));
    const QString old = diskFolder.filePath("old.csv");
    {
        // The inner block closes the file at its end, so the old content is written out before the
        // disk is filled.
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
    }
    struct Case {
        const char* action;
        const char* name;
        std::size_t free; // bytes left on the disk; the CSV takes 7 KB, the PNG more
    };
    // With 0 bytes free not even a first block fits. With 4096 the save can begin but not finish,
    // as 500 rows need more than that. The last two aim at the existing file, which has to
    // survive.
    for (const Case& c : {Case {"saveSweep", "new.csv", 0}, Case {"saveSweep", "new.csv", 4096},
             Case {"savePicture", "new.png", 0}, Case {"savePicture", "new.png", 4096},
             Case {"saveSweep", "old.csv", 0}, Case {"savePicture", "old.csv", 4096}}) {
        SCOPED_TRACE(std::string(c.action) + " " + c.name + " " + std::to_string(c.free));
        // Set anew in each round, so the free space doesn't depend on what the round before left
        // behind.
        disk.fillLeaving(c.free);
        answer = diskFolder.filePath(QString::fromLatin1(c.name));
        action(c.action)->trigger();
        const auto boxes = takeErrorBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(answer)) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Datentr\u00E4ger ist voll"))) << boxes[0].text.toStdString();
        // Neither new.csv nor new.png may remain, not even cut short.
        EXPECT_EQ(diskFolder.entryList(QDir::Files), QStringList({"old.csv"}));
        // Opened and read again each time: a save that emptied its target before writing would
        // lose the old line here.
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "kept\n");
    }
}

TEST_F(CaptureToolsTest, PictureSavesTheChartAsShown)
{
    showSweep();
    answer = folder.filePath("chart.png");
    action("savePicture")->trigger();
    QImage picture(answer);
    ASSERT_FALSE(picture.isNull());
    // The picture has the screen's real pixels: a chart of 800 by 400 at a ratio of 2 would give
    // 1600 by 800.
    EXPECT_EQ(picture.size(), chart->size() * chart->devicePixelRatio());
    // Images are compared along with their pixel format, so the fresh grab is first brought to the
    // one the file was loaded in.
    EXPECT_EQ(picture.copy(), chart->grab().toImage().convertToFormat(picture.format()));
}

// The on/off items answer their keys anywhere in the window, with every
// menu closed: each press turns its item over.
TEST_F(CaptureToolsTest, OnOffItemsAnswerTheirKeysWithTheMenusClosed)
{
    const struct {
        const char* item;
        QKeySequence keys;
    } items[] = {{"cursors", Qt::CTRL | Qt::Key_U}, {"measurements", Qt::CTRL | Qt::Key_M},
        {"spectrum", Qt::CTRL | Qt::Key_F}, {"autoRun", Qt::CTRL | Qt::Key_4}, {"singleShot", Qt::CTRL | Qt::Key_E}};
    for (const auto& [name, keys] : items) {
        SCOPED_TRACE(name);
        // The first press switches the item on and the second off again, so each item starts from
        // off and leaves nothing on for the next.
        for (const bool on : {true, false}) {
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            key(keys);
            EXPECT_EQ(action(name)->isChecked(), on);
        }
    }
}

TEST_F(CaptureToolsTest, ZoomResetBringsTheDesignedRangesBack)
{
    dragWithLeftButton(chart, {{300, 200}, {400, 150}});
    // Makes sure that the drag did zoom; otherwise the reset below would pass without doing
    // anything.
    ASSERT_FALSE(chart->axisX(1).range == (Range {0, 500}));
    action("resetZoom")->trigger();
    EXPECT_EQ(chart->axisX(1).range, (Range {0, 500}));
    // The left axis counts the 256 steps of a sample and the second one shows the same height as 0
    // to 5 V.
    EXPECT_EQ(chart->axisY(1).range, (Range {0, 256}));
    EXPECT_EQ(chart->axisY(2).range, (Range {0, 5}));
}

// Hysteresis and holdoff: asked for, set on the engine, shown in the status
// line; a cancelled dialog changes nothing.
TEST_F(CaptureToolsTest, HysteresisAndHoldoffAreAskedForAndShown)
{
    // What the dialog answers next; without a value it stands for cancel.
    std::optional<double> number;
    QStringList questions;
    window->triggerSettings().setAskValue(
        [&](const QString& title, const QString&, double value, double low, double high, int decimals) {
            // Keeps the title, the value offered, the limits and the decimals as one line, so the
            // limits are tested together with the order of the questions.
            questions << QStringLiteral("%1 %2 %3..%4 %5")
                             .arg(title)
                             .arg(value, 0, 'f', 0)
                             .arg(low, 0, 'f', 0)
                             .arg(high, 0, 'f', 0)
                             .arg(decimals);
            return number;
        });
    number = 12;
    action("hysteresis")->trigger();
    EXPECT_EQ(engine().hysteresis(), 12);
    number = 288;
    action("holdoff")->trigger();
    EXPECT_EQ(engine().holdoff(), 288);
    EXPECT_TRUE(window->findChild<StatusField*>("triggerField")->text().endsWith("Holdoff 288 Samples"))
        << window->findChild<StatusField*>("triggerField")->text().toStdString();
    number.reset();
    action("holdoff")->trigger();
    EXPECT_EQ(engine().holdoff(), 288);
    // The third question offers 288, the value set by the second, which shows that the dialog
    // starts from the engine's present state.
    EXPECT_EQ(questions, QStringList({"Hysterese 0 0..127 0", "Holdoff 0 0..1000000 0", "Holdoff 288 0..1000000 0"}));
}

// "Triggerpegel…": bits or volts (at the reference voltage), asked again
// after an entry that is no level, nothing on cancel.
TEST_F(CaptureToolsTest, TheLevelIsTakenAsBitsOrVolts)
{
    QStringList answers;
    QStringList prompts;
    window->triggerSettings().setAskText([&](const QString&, const QString& label, const QString& text) {
        // Notes the text offered and the label without its last line. A plain question has a
        // single line and leaves nothing after the bar; a repeated one leaves the complaint.
        prompts << text + QLatin1Char('|') + label.section(QLatin1Char('\n'), 0, -2);
        // Once the answers are used up the dialog counts as cancelled, which also ends the asking
        // after a wrong entry.
        return answers.isEmpty() ? std::nullopt : std::optional<QString>(answers.takeFirst());
    });
    const auto level = [this] { return int(engine().triggerLevel()); };
    answers = {QStringLiteral("105")};
    action("triggerLevel")->trigger();
    EXPECT_EQ(level(), 105);
    EXPECT_EQ(window->findChild<StepSlider*>("levelSlider")->value(), 105);
    // A decimal comma is accepted, and 2.5 V of 5 V is half of 256, so 128.
    answers = {QStringLiteral("2,5 V")};
    action("triggerLevel")->trigger();
    EXPECT_EQ(level(), 128);
    // 300 is above the range of a sample and 6 V above the reference, so both are asked again. The
    // third is taken, with a point and a small v: 1.25 / 5 * 256 is 64.
    answers = {QStringLiteral("300"), QStringLiteral("6 V"), QStringLiteral("1.25v")};
    action("triggerLevel")->trigger();
    EXPECT_EQ(level(), 64);
    answers = {QStringLiteral("abc")};
    action("triggerLevel")->trigger();
    EXPECT_EQ(level(), 64);
    // A question starts from the present level, and a repeated one from the refused entry, so the
    // user can correct it. The abc comes back once and is then cancelled.
    EXPECT_EQ(prompts,
        QStringList({"128|", "105|", "128|", QString::fromUtf8("300|„300“ ist kein Pegel."),
            QString::fromUtf8("6 V|„6 V“ ist kein Pegel."), "64|", QString::fromUtf8("abc|„abc“ ist kein Pegel.")}));
}

// F8: from the stream's last second, the level, the rising edge, three
// periods with a tenth before the trigger, roll off and the zoom back; the
// status line says so. A flat stream changes nothing and says why.
TEST_F(CaptureToolsTest, AutoSetGivesAStablePictureOrSaysWhyNot)
{
    const auto readout = [this] { return window->findChild<StatusField*>("readoutField")->text(); };
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    // Carried on through both streams, so the sine goes on at the index where the flat signal
    // stopped.
    int index = 0;
    ASSERT_TRUE(streamUntil(
        *pty, index, [](int) { return std::make_pair(100, 0); }, [&] { return index >= 6000; }));
    // Switched on so that both outcomes can be seen: the flat stream has to leave it on, the sine
    // has to switch it off.
    window->timeBaseMenu().setRoll(true);
    action("autoSet")->trigger();
    EXPECT_TRUE(readout().startsWith(QStringLiteral("Automatisch: nichts eingestellt, das Signal bleibt bei 100 Bit")))
        << readout().toStdString();
    EXPECT_TRUE(engine().roll());
    EXPECT_EQ(engine().triggerMode(), TriggerMode::Level);

    // Swings from 28 to 228 about 128 with a period of 250 samples, which fixes the level and
    // length expected below.
    const auto sine
        = [](int i) { return std::make_pair(int(std::lround(128 + 100 * std::sin(2 * M_PI * i / 250))), 0); };
    ASSERT_TRUE(streamUntil(*pty, index, sine, [&] { return index >= 20000; }));
    // Zooms in first, so that the ranges checked after F8 show a reset.
    dragWithLeftButton(chart, {{300, 200}, {400, 150}});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    key(Qt::Key_F8);
    EXPECT_EQ(window->findChild<StepSlider*>("levelSlider")->value(), 128);
    EXPECT_EQ(engine().triggerLevel(), 128);
    EXPECT_EQ(engine().triggerMode(), TriggerMode::Rising);
    EXPECT_TRUE(action("risingTrigger")->isChecked());
    EXPECT_FALSE(engine().roll());
    // Three periods of 250 samples, with one sample to spare because the period is measured from
    // the stream.
    EXPECT_NEAR(engine().length(), 750, 1);
    EXPECT_EQ(engine().preTrigger(), 10);
    // Compared with the engine's own length and not with 750, so it holds for a measured 749 or
    // 751 as well.
    EXPECT_EQ(chart->axisX(1).range, (Range {0, double(engine().length())}));
    EXPECT_EQ(chart->axisY(1).range, (Range {0, 256}));
    EXPECT_TRUE(readout().startsWith(QStringLiteral("Automatisch: Pegel 128, steigende Flanke, 75")))
        << readout().toStdString();
}

TEST_F(CaptureToolsTest, ByteSkipFixesAStreamJoinedOnItsOddByte)
{
    std::vector<std::uint8_t> samples;
    // Takes the place of the splitter's former handler, so the packets end up in this list.
    window->packetSplitter().onPacket = [&](std::string_view p) { samples.push_back(StreamFormat::sampleOf(p)); };
    // Seven bytes: three packets of two whose first byte is the filler, and one filler left
    // waiting for its partner.
    const std::vector<std::uint8_t> joinedLate = {0, 10, 0, 11, 0, 12, 0}; // filler first
    window->packetSplitter().bytesReceived(joinedLate.data(), joinedLate.size());
    EXPECT_EQ(samples, (std::vector<std::uint8_t> {0, 0, 0}));
    // Drops the waiting filler, so 13 begins the next packet. Without it the packets would be 0
    // and 13, 0 and 14, and the samples would still read 0.
    action("skipByte")->trigger();
    samples.clear();
    const std::vector<std::uint8_t> more = {13, 0, 14, 0, 15, 0};
    window->packetSplitter().bytesReceived(more.data(), more.size());
    EXPECT_EQ(samples, (std::vector<std::uint8_t> {13, 14, 15})); // the filler that waited was dropped
}
}
