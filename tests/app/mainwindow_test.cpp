// The main window: layout, texts, focus, menu, program end and the engine's
// button sequences as the window runs them.
#include "acquisition/packetsplitter.h"
#include "acquisition/serialport.h"
#include "app/errorreporter.h"
#include "display/portlamp.h"
#include "display/scopechart.h"
#include "display/statusfield.h"
#include "display/stepslider.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/statusline.h"
#include "scope/statustexts.h"
#include "tests/support/stream.h"
#include "tests/support/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

namespace {
using MainWindowTest = WindowFixture;

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem)
{
    // One row type serves all widgets. The text is compared just for push buttons and combo boxes,
    // picked out by the casts in the loop, so the rows of the chart, slider and lamp leave it
    // empty.
    struct Row {
        QWidget* widget;
        QRect rect;
        QString text;
    };
    const Row rows[] = {
        {chart, {8, 8, 673, 417}, {}},
        {levelSlider, {688, 40, 40, 353}, {}},
        {lamp, {784, 128, 25, 25}, {}},
        {startButton, {816, 128, 75, 25}, "Start"},
        {stopButton, {816, 160, 75, 25}, "Stop"},
        {portBox, {842, 41, 100, 24}, "3"},
        {baudBox, {842, 73, 100, 24}, "115200"},
        {clearButton, {896, 128, 46, 57}, "Clr"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.widget->geometry(), r.rect) << r.widget->metaObject()->className();
        if (auto* b = qobject_cast<QPushButton*>(r.widget)) {
            EXPECT_EQ(b->text(), r.text);
        }
        if (auto* c = qobject_cast<QComboBox*>(r.widget)) {
            EXPECT_EQ(c->currentText(), r.text);
        }
    }
    const std::pair<QLabel*, QPoint> labels[]
        = {{levelCaption, {680, 16}}, {portCaption, {768, 48}}, {baudCaption, {768, 80}}, {infoLabel, {768, 216}}};
    for (const auto& [label, at] : labels)
        EXPECT_EQ(label->pos(), at) << label->text().toStdString();
    EXPECT_EQ(levelCaption->text(), "Trigger");
    EXPECT_EQ(portCaption->text(), "ComPort");
    EXPECT_EQ(baudCaption->text(), "Baudrate ");

    const QStringList lines = infoLabel->text().split('\n');
    // An assertion that ends the test, because the checks below index up to lines[11].
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QString::fromUtf8("Rudiment\xC3\xA4re Testversion "));
    EXPECT_EQ(lines[2], "V0,01");
    EXPECT_TRUE(lines[3].isEmpty() && lines[10].isEmpty() && lines[11].isEmpty());
    EXPECT_EQ(lines[9], "no Parity");

    EXPECT_EQ(window->windowTitle(), "   Pellumbra");
    EXPECT_EQ(window->centralWidget()->size(), QSize(958, 421));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // fixed frame
    EXPECT_EQ(QFontMetrics(window->font()).height(), 16);
    EXPECT_EQ(levelSlider->value(), 128);
    // A lower bound, since the number of ports found differs between machines. The fixed entries
    // come first, so index 19 holds "20" whatever follows.
    ASSERT_GE(portBox->count(), 20); // then the ports found on this machine
    EXPECT_EQ(portBox->itemText(0), "1");
    EXPECT_EQ(portBox->itemText(19), "20");
    EXPECT_EQ(baudBox->itemText(17), "921600");
    EXPECT_EQ(baudBox->maxVisibleItems(), 16);

    const QList<QAction*> menu = window->menuBar()->actions();
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0]->text(), "Ende");
    EXPECT_EQ(menu[1]->text(), "Info");
    // An action without a submenu triggers directly when clicked, which is how both entries are
    // meant to work.
    EXPECT_EQ(menu[0]->menu(), nullptr);
    EXPECT_EQ(menu[1]->menu(), nullptr);
    EXPECT_EQ(menu[2]->text(), "E&xtras"); // beside them, never before
}

TEST_F(MainWindowTest, FocusStartsOnStartAndTabCyclesInOrder)
{
    window->activateWindow();
    // Qt gives keyboard focus to widgets of the active window, so without this wait focusWidget()
    // could still be null or belong elsewhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), startButton);
    const QWidget* expected[] = {portBox, baudBox, stopButton, clearButton, levelSlider, startButton};
    for (const QWidget* next : expected) {
        // Each Tab goes to the widget the previous one reached, so the order matters and one wrong
        // step shifts all that follow. The sixth press lands on Start again, which closes the
        // cycle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    takeErrorBoxes(); // leaving the boxes applies them; COM3 is closed, nothing to report
}

// Nothing is pressed here: the values come from showing the window, with the boxes at their
// initial "3" and "115200".
TEST_F(MainWindowTest, ShowResetsEngineAndSetsBitRate)
{
    EXPECT_EQ(port().baudRate(), 115200);
    EXPECT_EQ(port().portName(), "COM3");
    EXPECT_EQ(engine().triggerLevel(), 128);
    EXPECT_FALSE(engine().isCapturing());
}

TEST_F(MainWindowTest, SliderChangesTriggerLevel)
{
    levelSlider->setValue(200);
    EXPECT_EQ(engine().triggerLevel(), 200);
    levelSlider->setValue(0);
    EXPECT_EQ(engine().triggerLevel(), 0);
}

TEST_F(MainWindowTest, InfoDoesNothingAndEndeClosesThePort)
{
    infoAction->trigger();
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    // The window object outlives this action, so the port and the lamp can still be asked
    // afterwards.
    quitAction->trigger();
    EXPECT_FALSE(port().isOpen());
    EXPECT_EQ(lamp->isLit(), false);
}

// Tells whether a device can be opened and locked by someone else. A lock from flock belongs to
// the open file description, not the process, so one held by the window counts even though it
// lives in this same program. A path that cannot be opened also yields false.
bool deviceFree(const std::string& path)
{
    // O_NONBLOCK keeps open from waiting for a carrier, and O_NOCTTY keeps the terminal from
    // becoming this process's controlling one.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // LOCK_NB makes a lock held elsewhere fail at once instead of blocking the test. Closing the
    // descriptor below gives up a lock won here, so the probe leaves the device as it was.
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

TEST_F(MainWindowTest, ClosingTheWindowReleasesThePortAtProgramEnd)
{
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    EXPECT_FALSE(deviceFree(pty->slavePath()));
    window->close();
    // Destroys the window and its child widgets, so from here on the test may use just the pty,
    // not the fixture's buttons or chart.
    window.reset();
    EXPECT_TRUE(deviceFree(pty->slavePath()));
}

TEST_F(MainWindowTest, HandlerErrorsReachTheErrorBoxAndTheProgramGoesOn)
{
    baudBox->setEditText("abc");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // sendEvent delivers synchronously, so the box has handled the loss of focus before the next
    // line, whether or not it ever had the focus.
    QApplication::sendEvent(baudBox, &out);
    const auto boxes = takeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("'abc' ist kein g\xC3\xBCltiger Integerwert."));
    EXPECT_EQ(boxes[0].title, testErrors().title());
    // The rejected text leaves the port at its earlier rate.
    EXPECT_EQ(port().baudRate(), 115200);

    // Leaving for the list or another window applies nothing.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    // The box still holds "abc", which was reported a moment ago, so the empty list shows that the
    // focus reason alone makes the difference.
    QApplication::sendEvent(baudBox, &popup);
    EXPECT_TRUE(takeErrorBoxes().empty());
    baudBox->setEditText("115200");
}

TEST(ErrorReporter, TheRealBoxIsModalWithStopIconAndOk)
{
    bool seen = false;
    // Queued before the box exists: the call below blocks in the box's own event loop, which then
    // runs this lambda. The click on Ok at its end is what lets that call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just the lambda, not the test. The flag is set after it, so the
        // check at the end also catches a box that was not found.
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->text(), "Unable to open com port (Error: 2)");
        EXPECT_EQ(box->windowTitle(), "widget_tests");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->informativeText(), "hint");
        box->button(QMessageBox::Ok)->click();
    });
    ErrorReporter::showModalErrorBox("widget_tests", "Unable to open com port (Error: 2)", "hint");
    EXPECT_TRUE(seen);
}

// The button sequences as the sweep engine sees them.
TEST_F(MainWindowTest, StopMidSweepThenStartResumesWithoutTrigger)
{
    press(startButton);
    feed(std::vector<std::uint8_t>(100, 200));
    press(stopButton);
    EXPECT_TRUE(engine().isCapturing());
    // The first 200 lies above the level of 128 and starts the sweep; Stop then freezes the count
    // without ending the capture.
    EXPECT_EQ(engine().sampleIndex(), 100);
    EXPECT_EQ(chart->elements().size(), 101u); // pen move and 100 segments stay

    press(startButton);
    // Start sets the count to 0 but leaves the capture running, so no new trigger is needed.
    EXPECT_EQ(engine().sampleIndex(), 0);
    ASSERT_EQ(chart->elements().size(), 1u);
    EXPECT_EQ(chart->elements()[0].kind, ElementKind::MoveTo);
    feed({10}); // below the level, but recording goes on
    EXPECT_EQ(chart->elements()[1].x, 1.0);
    // With the one sample before, these make 499, one short of a full sweep of 500.
    feed(std::vector<std::uint8_t>(498, 10));
    EXPECT_TRUE(engine().isCapturing());
    feed({10});
    EXPECT_FALSE(engine().isCapturing()); // the 500th packet after the Start ends it
    press(stopButton);
}

TEST_F(MainWindowTest, ClrMidSweepKeepsCountingAndDropsElements)
{
    feed(std::vector<std::uint8_t>(50, 200));
    press(clearButton);
    EXPECT_TRUE(chart->elements().empty());
    EXPECT_EQ(engine().sampleIndex(), 50);
    // The count went on from 50 after Clr, so 450 more reach 500 and end the sweep. Had Clr reset
    // it, the engine would still be capturing.
    feed(std::vector<std::uint8_t>(450, 200));
    EXPECT_FALSE(engine().isCapturing());
}

TEST_F(MainWindowTest, SecondByteIsNeverRead)
{
    // 0xFF differs from all three samples, so it would show up as a height of 255 if it were taken
    // for one.
    feed({200, 150, 140}, 0xFF);
    const auto& elements = chart->elements().all();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].y, 200);
    EXPECT_EQ(elements[1].y, 150);
    EXPECT_EQ(elements[2].y, 140);
}
}

namespace {
QString fieldText(const MainWindow& window, const char* name)
{
    const auto* label = window.findChild<StatusField*>(QLatin1String(name));
    // A missing field gives a readable text rather than a null access, so a failed comparison
    // names the field that was sought.
    return label ? label->text() : QStringLiteral("(no field %1)").arg(QLatin1String(name));
}

// Streams a sine of 125 samples a period into the port until done() holds.
bool streamUntil(Pty& pty, const std::function<bool()>& done)
{
    // Static, so a test that streams twice hands over the same index variable instead of a fresh
    // 0.
    static int index = 0;
    return streamUntil(pty, index, sinePair, done);
}

TEST_F(MainWindowTest, StatusLineFollowsThePortTheTriggerAndTheSweep)
{
    EXPECT_EQ(window->statusBar()->height(), StatusLine::Height);
    EXPECT_EQ(window->centralWidget()->size(), QSize(958, 421));
    EXPECT_EQ(fieldText(*window, "portField"), "Geschlossen");
    EXPECT_EQ(fieldText(*window, "triggerField"), "Trigger 128 (2.50 V)");
    EXPECT_EQ(fieldText(*window, "measurementField"), "");

    // Open with nothing arriving: after a quiet second, "Keine Daten".
    press(startButton);
    EXPECT_EQ(
        fieldText(*window, "portField"), QString::fromStdString(pty->slavePath()) + QString::fromUtf8(" · 115200 Bd"));
    // The text needs a quiet second to appear, so events are pumped until it does.
    EXPECT_TRUE(pumpUntil([&] { return fieldText(*window, "flowField") == "Keine Daten"; }));

    // A sine through the engine: sweeps complete and the one shown is measured.
    EXPECT_TRUE(streamUntil(*pty,
        [&] {
            // All three texts must hold in the same check, as the fields need not change together.
            return fieldText(*window, "triggerField").contains(QString::fromUtf8("ausgelöst"))
                && fieldText(*window, "flowField").contains("Sweeps/s")
                && fieldText(*window, "measurementField").contains("(125 Samples)");
        }))
        << fieldText(*window, "triggerField").toStdString() << " | " << fieldText(*window, "flowField").toStdString()
        << " | " << fieldText(*window, "measurementField").toStdString();
    // At 5 V over 256 steps, 28 reads 0.547 V and 227 reads 4.434 V. Vpp is rounded from the 199
    // steps between them, 3.887 V, and so gives 3.89 and not the 3.88 left by subtracting the two
    // rounded figures.
    EXPECT_TRUE(fieldText(*window, "measurementField").startsWith("Min 0.55 V  Max 4.43 V  Vpp 3.89 V"));

    // Above the signal: the trigger waits and says what the signal spans.
    levelSlider->setValue(250);
    // The sine peaks at 227, so it cannot reach 250 and no new sweep is triggered.
    EXPECT_TRUE(streamUntil(*pty, [&] {
        return fieldText(*window, "triggerField")
            .startsWith(QString::fromUtf8("Trigger 250 (4.88 V) · wartet: Signal 28…227 · "));
    })) << fieldText(*window, "triggerField").toStdString();

    // Clr forgets the sweep and its measurement; Stop closes.
    press(clearButton);
    EXPECT_EQ(fieldText(*window, "measurementField"), "");
    press(stopButton);
    EXPECT_EQ(fieldText(*window, "portField"), "Geschlossen");
    EXPECT_EQ(fieldText(*window, "flowField"), "");
}

// The longest text of each field fits its field, so none is cut at its end.
TEST_F(MainWindowTest, EveryStatusTextFitsItsField)
{
    DriverLosses losses {3, 1, 2};
    FlowFigures flow {true, true, 123456, 123.4, losses, {}, {}, {}};
    TriggerFigures trigger {255, TriggerState::Held, 0, 0, TriggerMode::Falling, true, 1000000, 1.0};
    const SweepMeasurement m {10.24, 245.76, 128, 100.5};
    // The texts are built directly from figures, so the engine need not be driven into each state.
    // The trigger field appears several times because its wording changes with the state, and each
    // variant has to fit.
    const std::pair<const char*, QString> longest[] = {
        {"portField", portFieldText(true, "/dev/ttyUSB10", 1000000)},
        {"flowField", flowFieldText(flow)},
        {"triggerField", triggerFieldText(trigger, VoltScale {})},
        {"triggerField",
            triggerFieldText({255, TriggerState::Swapped, 0, 0, TriggerMode::Falling, true}, VoltScale {})},
        {"triggerField",
            triggerFieldText({255, TriggerState::Waiting, 100, 255, TriggerMode::Falling, true}, VoltScale {})},
        {"triggerField",
            triggerFieldText(
                {255, TriggerState::Held, 0, 0, TriggerMode::Falling, true, 1000000, 1e6, false, true, true},
                VoltScale {})},
        {"triggerField",
            triggerFieldText({255, TriggerState::Waiting, 100, 255, TriggerMode::Falling, true, 1000000, 123456.7,
                                 false, false, false, 0.0012},
                VoltScale {})},
        {"measurementField", measurementFieldText(m, VoltScale {}, 123456.0, true)},
    };
    for (const auto& [name, text] : longest) {
        const auto* field = window->findChild<StatusField*>(QLatin1String(name));
        ASSERT_NE(field, nullptr) << name;
        // Margins take room from the text, so the usable width is less than the field's own.
        const int margins = field->contentsMargins().left() + field->contentsMargins().right();
        EXPECT_LE(field->fontMetrics().horizontalAdvance(text), field->width() - margins)
            << name << ": " << text.toStdString();
    }
}

TEST_F(MainWindowTest, AHeldSingleShotStillShowsTheFlow)
{
    // Set before Start, so the first sweep is already the one that gets held.
    window->captureTools().setSingleShot(true);
    press(startButton);
    EXPECT_TRUE(streamUntil(*pty,
        [&] {
            return fieldText(*window, "triggerField").contains(QString::fromUtf8("gehalten – Start für den nächsten"))
                && fieldText(*window, "flowField").contains("kB/s")
                && !fieldText(*window, "flowField").startsWith("0.0 kB/s");
        }))
        << fieldText(*window, "triggerField").toStdString() << " | " << fieldText(*window, "flowField").toStdString();
    // Data kept streaming until the texts appeared, yet no second sweep was counted.
    EXPECT_EQ(engine().sweepCount(), 1u);
    press(stopButton);
}

// The line edit lays out its whole text at each key: typed text stops at a
// length no port name reaches, so a held key never slows the window down.
TEST_F(MainWindowTest, TypedTextStopsAtTheLongestPortName)
{
    for (QComboBox* box : {portBox, baudBox}) {
        box->setFocus();
        box->lineEdit()->clear();
        QTest::keyClicks(box, QString(1100, QLatin1Char('7')));
        // Of the 1100 characters typed, the first 1024 stay and the last 76 are dropped.
        EXPECT_EQ(box->currentText(), QString(1024, QLatin1Char('7'))) << box->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, AMissingDeviceIsNamedInTheErrorBox)
{
    portBox->setEditText("/nonexistent/tty");
    // Leaving the box applies the typed path; the device is opened at Start. Exactly one error box
    // is expected from both steps together.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(portBox, &out);
    press(startButton);
    const auto boxes = takeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // 2 is ENOENT, the error for a path that does not exist. The message carries just the number,
    // so the path has to come from the hint.
    EXPECT_EQ(boxes[0].text, "Unable to open com port (Error: 2)");
    EXPECT_TRUE(boxes[0].hint.contains("/nonexistent/tty")) << boxes[0].hint.toStdString();
    EXPECT_EQ(fieldText(*window, "portField"), "Geschlossen");
}
}
