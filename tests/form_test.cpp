// The main window: layout, texts, focus, menu, program end and the engine's
// button sequences as the window runs them.
#include "formfixture.h"

#include "tapplication.h"
#include "tcomdatapacket.h"
#include "tcomled.h"
#include "tcomport.h"
#include "tjvxslider.h"
#include "trchart.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
using FormTest = FormFixture;

// Pins the window's geometry and texts to literal values, so a moved control or a changed default
// fails here by name. The expected numbers are the layout itself: change them only together with
// the form.
TEST_F(FormTest, ControlsStandWhereTheLayoutPutsThem)
{
    struct Row {
        QWidget* widget;
        QRect rect;
        QString text;
    };
    // An empty text marks a widget that has none to compare; only push buttons and combo boxes
    // have theirs checked below.
    const Row rows[] = {
        {form->RChart1, {8, 8, 673, 417}, {}},
        {form->JvxSliderTrigger, {688, 40, 40, 353}, {}},
        {form->ComLed2, {784, 128, 25, 25}, {}},
        {form->Button1, {816, 128, 75, 25}, "Start"},
        {form->Button2, {816, 160, 75, 25}, "Stop"},
        {form->ComboBoxComPort, {842, 41, 100, 24}, "3"},
        {form->ComboBoxBaud, {842, 73, 100, 24}, "115200"},
        {form->Button3, {896, 128, 46, 57}, "Clr"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.widget->geometry(), r.rect) << r.widget->metaObject()->className();
        // The cast gives null for any other widget class, so one loop serves the whole table.
        if (auto* b = qobject_cast<QPushButton*>(r.widget)) {
            EXPECT_EQ(b->text(), r.text);
        }
        if (auto* c = qobject_cast<QComboBox*>(r.widget)) {
            EXPECT_EQ(c->currentText(), r.text);
        }
    }
    const std::pair<QLabel*, QPoint> labels[] = {
        {form->Label5, {680, 16}}, {form->Label2, {768, 48}}, {form->Label3, {768, 80}}, {form->Label4, {768, 216}}};
    for (const auto& [label, at] : labels)
        EXPECT_EQ(label->pos(), at) << label->text().toStdString();
    EXPECT_EQ(form->Label5->text(), "Trigger");
    EXPECT_EQ(form->Label2->text(), "ComPort");
    EXPECT_EQ(form->Label3->text(), "Baudrate ");

    // split() keeps empty parts, so blank lines count towards the twelve. The size is asserted
    // before the indexing, because lines[11] must exist.
    const QStringList lines = form->Label4->text().split('\n');
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QString::fromUtf8("Rudiment\xC3\xA4re Testversion "));
    EXPECT_EQ(lines[2], "V0,01");
    EXPECT_TRUE(lines[3].isEmpty() && lines[10].isEmpty() && lines[11].isEmpty());
    EXPECT_EQ(lines[9], "no Parity");

    EXPECT_EQ(form->windowTitle(), "   Pellumbra");
    EXPECT_EQ(form->centralWidget()->size(), QSize(958, 421));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // fixed frame
    EXPECT_EQ(QFontMetrics(form->font()).height(), 16);
    EXPECT_EQ(form->JvxSliderTrigger->Value(), 128);
    EXPECT_EQ(form->ComboBoxComPort->count(), 20);
    EXPECT_EQ(form->ComboBoxBaud->itemText(17), "921600");
    EXPECT_EQ(form->ComboBoxBaud->maxVisibleItems(), 16);

    const QList<QAction*> menu = form->MainMenu1->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Ende");
    EXPECT_EQ(menu[1]->text(), "Info");
    // Ende has no submenu: it is an action right on the menu bar, so choosing it fires at once.
    EXPECT_EQ(menu[0]->menu(), nullptr);
}

TEST_F(FormTest, FocusStartsOnStartAndTabCyclesInOrder)
{
    form->activateWindow();
    // Qt reports a focus widget only while a window of the program is active. Without this wait
    // focusWidget() could be null, and the key clicks below would have no receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    const QWidget* expected[] = {form->ComboBoxComPort, form->ComboBoxBaud, form->Button2, form->Button3,
                                 form->JvxSliderTrigger, form->Button1};
    // Each Tab goes to the widget that got the focus last, so the order of the array is the tab
    // order. The sixth step comes back to Button1 and closes the circle.
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    takeErrorBoxes(); // leaving the boxes applies them; COM3 is closed, nothing to report
}

TEST_F(FormTest, ShowResetsEngineAndSetsBitRate)
{
    // Nothing is pressed or fed first: these are the values the fixture's window starts with.
    EXPECT_EQ(form->ComPort1->CustomBaudRate(), 115200);
    EXPECT_EQ(form->ComPort1->Port(), "COM3");
    EXPECT_EQ(Sweep.TriggerLevel, 128);
    EXPECT_FALSE(Sweep.Capturing);
}

TEST_F(FormTest, SliderChangesTriggerLevel)
{
    form->JvxSliderTrigger->SetValue(200);
    EXPECT_EQ(Sweep.TriggerLevel, 200);
    form->JvxSliderTrigger->SetValue(0);
    EXPECT_EQ(Sweep.TriggerLevel, 0);
}

TEST_F(FormTest, InfoDoesNothingAndEndeClosesThePort)
{
    // Info1 comes first, so the Start after it shows that the port can still be opened.
    form->Info1->trigger();
    press(form->Button1);
    ASSERT_TRUE(form->ComPort1->Connected());
    form->Ende1->trigger();
    EXPECT_FALSE(form->ComPort1->Connected());
    EXPECT_EQ(form->ComLed2->State(), TLedState::lsOff);
}

// Tells whether another user holds the device, by opening it a second time and trying for an
// exclusive lock. A path that can't be opened counts as not free.
bool deviceFree(const std::string& path)
{
    // O_NOCTTY keeps the terminal from becoming the test's controlling one, and O_NONBLOCK keeps
    // the open from waiting for a carrier.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // flock() locks belong to the open file description, so a lock held through the form's own
    // descriptor is refused here even within one process. LOCK_NB turns the wait into a failure.
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Closing also gives up the lock just taken; a leaked descriptor would make the next check
    // report the device as busy.
    if (fd >= 0)
        ::close(fd);
    return free;
}

TEST_F(FormTest, ClosingTheWindowReleasesThePortAtProgramEnd)
{
    press(form->Button1);
    ASSERT_TRUE(form->ComPort1->Connected());
    EXPECT_FALSE(deviceFree(pty->slavePath()));
    form->close();
    // Destroying the form stands for the program's end. The pty outlives it, so its path can still
    // be probed afterwards.
    form.reset();
    EXPECT_TRUE(deviceFree(pty->slavePath()));
}

TEST_F(FormTest, HandlerErrorsReachTheErrorBoxAndTheProgramGoesOn)
{
    form->ComboBoxBaud->setEditText("abc");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent directly, so the handler runs without a real change of focus and with
    // exactly the reason the test wants.
    QApplication::sendEvent(form->ComboBoxBaud, &out);
    // Taking the boxes also empties the list, which the second check below relies on.
    const auto boxes = takeErrorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("'abc' ist kein g\xC3\xBCltiger Integerwert."));
    EXPECT_EQ(boxes[0].title, Application->Title());
    // The text was refused as a whole, so the port keeps the rate it had.
    EXPECT_EQ(form->ComPort1->CustomBaudRate(), 115200);

    // Leaving for the list or another window applies nothing.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    // The box still holds "abc" here: if this reason applied the text, a second error would
    // appear.
    QApplication::sendEvent(form->ComboBoxBaud, &popup);
    EXPECT_TRUE(takeErrorBoxes().empty());
    // Puts a valid number back, so that a later loss of focus has nothing to report.
    form->ComboBoxBaud->setEditText("115200");
}

TEST(ErrorBox, TheRealBoxIsModalWithStopIconAndOk)
{
    bool seen = false;
    // Must be queued before the box opens: ShowModalErrorBox() blocks, and the timer fires inside
    // the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->text(), "Unable to open com port (Error: 2)");
        EXPECT_EQ(box->windowTitle(), "widget_tests");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        // The click ends that loop and lets the call below return.
        box->button(QMessageBox::Ok)->click();
    });
    TApplication::ShowModalErrorBox("widget_tests", "Unable to open com port (Error: 2)");
    // Guards against a lambda that never ran or left early at its assertion, which would leave the
    // box's properties unchecked.
    EXPECT_TRUE(seen);
}

// The button sequences as the sweep engine sees them.
TEST_F(FormTest, StopMidSweepThenStartResumesWithoutTrigger)
{
    press(form->Button1);
    // 200 lies above the level of 128, so the first packet triggers and all 100 are recorded.
    feed(std::vector<std::uint8_t>(100, 200));
    press(form->Button2);
    EXPECT_TRUE(Sweep.Capturing);
    EXPECT_EQ(Sweep.SampleIndex, 100);
    EXPECT_EQ(form->RChart1->Elements().size(), 101u); // pen move and 100 segments stay

    press(form->Button1);
    // Start sets the index back but leaves Capturing on, which is why no new trigger is needed.
    EXPECT_EQ(Sweep.SampleIndex, 0);
    ASSERT_EQ(form->RChart1->Elements().size(), 1u);
    EXPECT_EQ(form->RChart1->Elements()[0].kind, ElementKind::MoveTo);
    feed({10}); // below the level, but recording goes on
    EXPECT_EQ(form->RChart1->Elements()[1].x, 1.0);
    // 1 + 498 = 499 packets since the Start, one short of the sweep's end.
    feed(std::vector<std::uint8_t>(498, 10));
    EXPECT_TRUE(Sweep.Capturing);
    feed({10});
    EXPECT_FALSE(Sweep.Capturing); // the 500th packet after the Start ends it
    press(form->Button2);
}

TEST_F(FormTest, ClrMidSweepKeepsCountingAndDropsElements)
{
    feed(std::vector<std::uint8_t>(50, 200));
    press(form->Button3);
    EXPECT_TRUE(form->RChart1->Elements().empty());
    EXPECT_EQ(Sweep.SampleIndex, 50);
    // 50 + 450 = 500: the sweep ends on time only if Clr left the index alone.
    feed(std::vector<std::uint8_t>(450, 200));
    EXPECT_FALSE(Sweep.Capturing);
}

TEST_F(FormTest, SecondByteIsNeverRead)
{
    feed({200, 150}, 0);
    // A copy, since Clr empties the chart's own list before the second run.
    const auto first = form->RChart1->Elements().all();
    press(form->Button3);
    // Clr leaves the engine capturing, so without this the second run would go on at index 2
    // instead of starting a sweep.
    resetEngine(Sweep);
    feed({200, 150}, 0xFF);
    const auto second = form->RChart1->Elements().all();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].y, second[i].y);
}
}
