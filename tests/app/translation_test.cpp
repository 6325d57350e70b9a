// The English interface: the kept translation is complete and current, and an
// English window shows no German word.
#include "app/translations.h"
#include "features/analysis/fftwindow.h"
#include "features/analysis/measurementswindow.h"
#include "scope/streammonitor.h"
#include "tests/support/windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

namespace {
// The source folder is put in at compile time by joining string literals, so the tests read the
// file of the source tree and not the copy built into the program.
const QString KeptTranslation = QStringLiteral(PELLUMBRA_SOURCE_DIR "/translations/pellumbra_en.ts");

// One message element of the file. Without a translation element it keeps finished = false and so
// counts as untranslated.
struct Message {
    QString source;
    QString translation;
    bool finished = false;
};

// A flat walk over the start elements: each "message" opens a new entry, and the "source" and
// "translation" that follow fill the last one. Contexts are dropped, so a text used in two
// contexts gives two entries. After an XML error the entries read so far are returned and the test
// is marked as failed.
std::vector<Message> messagesOf(const QString& path)
{
    QFile file(path);
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
    // vector cannot do.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            messages.emplace_back();
        } else if (xml.name() == QLatin1String("source")) {
            // Takes in the text of nested elements too; without that option a child element would
            // be a read error.
            messages.back().source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute must be read first, since readElementText() moves the reader on to the
            // end tag. Any type, such as "unfinished", makes the message count as not finished.
            messages.back().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            messages.back().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Words of three letters or more, in lower case. An '&' splits a word: "Be&enden" gives only
// "enden", as "Be" is too short. Texts read from the file and from a widget are split alike, so
// the pieces still match.
QSet<QString> wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF]{3,}"));
    QSet<QString> words;
    for (auto match = word.globalMatch(text); match.hasNext();)
        words.insert(match.next().captured().toLower());
    return words;
}

// The words of the German texts that no English text uses: a window text
// holding one was not translated.
QSet<QString> germanOnlyWords()
{
    // Both sets come from the same file: its sources are the German texts, its translations the
    // English ones.
    QSet<QString> german, english;
    for (const Message& m : messagesOf(KeptTranslation)) {
        german.unite(wordsOf(m.source));
        english.unite(wordsOf(m.translation));
    }
    // "Deutsch" names the language in its own words in either window.
    english.insert(QStringLiteral("deutsch"));
    return german.subtract(english);
}

// Every text a user can read in the program's widgets and menus.
QStringList windowTexts()
{
    // allWidgets() also lists hidden widgets, so a menu is read without being opened.
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        texts << widget->windowTitle() << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* menu = qobject_cast<QMenu*>(widget))
            texts << menu->title();
        if (auto* box = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        // Only the column headers are read, not the cells.
        if (auto* table = qobject_cast<QTableWidget*>(widget))
            for (int c = 0; c < table->columnCount(); ++c)
                texts << table->horizontalHeaderItem(c)->text();
        for (QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    return texts;
}

// Gives back whole texts rather than the words found, so that a failure shows what to look for in
// the window.
QStringList untranslated(const QStringList& texts, const QSet<QString>& german)
{
    QStringList found;
    for (const QString& text : texts)
        if (wordsOf(text).intersects(german))
            found << text;
    // The same text often comes from several widgets or actions; the German test below counts
    // distinct ones.
    found.removeDuplicates();
    return found;
}
}

TEST(Translation, TheKeptTranslationIsCompleteAndBuiltIn)
{
    const std::vector<Message> messages = messagesOf(KeptTranslation);
    // Keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GT(messages.size(), 200u);
    for (const Message& m : messages)
        EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << m.source.toStdString();
    QTranslator builtIn;
    // The path starts with ":/", so this loads the compiled translation from the program's own
    // resources and needs no file on the disk.
    EXPECT_TRUE(builtIn.load(QStringLiteral(":/i18n/pellumbra_en.qm")));
}

// A text added to the sources without its translation fails here (the
// update script brings the file up to date, and updates the copy here).
TEST(Translation, EveryTextOfTheSourcesIsInTheKeptTranslation)
{
    // The script writes into the file it is given, so it gets a copy, which goes away with the
    // folder at the end of the test.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.ts"));
    ASSERT_TRUE(QFile::copy(KeptTranslation, copy));
    QProcess lupdate;
    lupdate.start(
        QStringLiteral("bash"), {QStringLiteral(PELLUMBRA_SOURCE_DIR "/scripts/update-translations.sh"), copy});
    // Also false when bash could not be started. The exit code below means something only once the
    // process has finished.
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // The two checks complement each other: the loop finds texts without a translation, the count
    // finds dropped ones. With 210 messages kept and one text removed, current ends at 209.
    std::size_t kept = messagesOf(KeptTranslation).size(), current = 0;
    for (const Message& m : messagesOf(copy)) {
        ++current;
        EXPECT_TRUE(m.finished) << "no English for: " << m.source.toStdString();
    }
    EXPECT_EQ(current, kept) << "texts were removed from the sources: run scripts/update-translations.sh";
}

class EnglishWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // Before the window fixture's own set-up: tr() looks a text up when it is called, so a
        // translation that came later would miss the texts already set.
        translations = std::make_unique<Translations>(english);
        WindowFixture::SetUp();
        window->measurements().show();
        window->spectrum().show();
        // The status line's texts of a stream and a sweep.
        press(startButton);
        // Eleven full ramps of 0 to 255 and a part of a twelfth, which ends at 183.
        std::vector<std::uint8_t> ramp(3000);
        for (std::size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = std::uint8_t(i % 256);
        feed(ramp);
        // qWait() keeps the event loop running, so the monitor's timer can fire; two ticks and 100
        // ms leave room for a late one.
        QTest::qWait(int(2 * StreamMonitor::TickMs) + 100);
    }
    void TearDown() override
    {
        press(stopButton);
        WindowFixture::TearDown();
        // Last, in the reverse order of SetUp(), so that the translation outlasts the fixture's
        // tear-down.
        translations.reset();
    }

    // Read once, in SetUp(); a derived fixture has to change it before calling that.
    bool english = true;
    std::unique_ptr<Translations> translations;
};

// Goes through the same steps as the English fixture and differs only in the flag, so both
// languages are scanned in the same state of the window.
class GermanWindowTest : public EnglishWindowTest {
protected:
    void SetUp() override
    {
        english = false;
        EnglishWindowTest::SetUp();
    }
};

TEST_F(EnglishWindowTest, ShowsNoGermanWord)
{
    const QStringList found = untranslated(windowTexts(), germanOnlyWords());
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("\n")).toStdString();
    // The scan only shows that German words are absent; these two labels show that the English
    // ones are there.
    EXPECT_EQ(quitAction->text(), QStringLiteral("Quit"));
    EXPECT_EQ(startButton->text(), QStringLiteral("Start"));
}

// Each item's key letter (after its '&') is its own among the items beside
// it, in every menu: Alt and the letter reach one item, not the first of two.
std::vector<std::string> sharedMnemonics(const QWidget& menu, const QString& path)
{
    std::vector<std::string> shared;
    // One map for each menu, so a letter may come again in a submenu. It keeps the first item of a
    // letter: three items sharing one give two entries, both naming the first.
    std::map<QChar, QString> taken;
    for (const QAction* item : menu.actions()) {
        const QString text = item->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // An '&' at the end of the text names no key, and a doubled one is Qt's way to write the
        // character itself.
        if (amp >= 0 && amp + 1 < text.size() && text[amp + 1] != QLatin1Char('&')) {
            const QChar key = text[amp + 1].toLower();
            if (const auto found = taken.find(key); found != taken.end())
                shared.push_back(
                    (path + QStringLiteral(": ") + found->second + QStringLiteral(" / ") + text).toStdString());
            taken.emplace(key, text);
        }
        // The path grows with each level, as in "menu bar > &Datei", so a clash deep down can be
        // found from the message.
        if (const QMenu* sub = item->menu()) {
            const std::vector<std::string> inner = sharedMnemonics(*sub, path + QStringLiteral(" > ") + text);
            shared.insert(shared.end(), inner.begin(), inner.end());
        }
    }
    return shared;
}

TEST_F(EnglishWindowTest, EveryMenuGivesEachItemItsOwnKey)
{
    const std::vector<std::string> shared = sharedMnemonics(*window->menuBar(), QStringLiteral("menu bar"));
    EXPECT_TRUE(shared.empty()) << ::testing::PrintToString(shared);
}

TEST_F(GermanWindowTest, EveryMenuGivesEachItemItsOwnKey)
{
    // The key letters are part of the translated texts, so each language can have clashes of its
    // own.
    const std::vector<std::string> shared = sharedMnemonics(*window->menuBar(), QStringLiteral("menu bar"));
    EXPECT_TRUE(shared.empty()) << ::testing::PrintToString(shared);
}

// The check above can fail: the same scan finds the German window German,
// and the window is German unless English is chosen.
TEST_F(GermanWindowTest, IsGermanAsWritten)
{
    EXPECT_GT(untranslated(windowTexts(), germanOnlyWords()).size(), 50);
    EXPECT_EQ(quitAction->text(), QStringLiteral("Ende"));
}
