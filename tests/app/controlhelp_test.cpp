// Tooltips on every control and menu item, and the buttons' keys.
#include "tests/support/windowfixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {
// Checks the window's help texts and its function keys on the real widgets. One test walks the
// actions and menus found in the window, so new items are covered without being listed; the other
// presses F5, F6 and F7 and watches the port and the chart. Keys go to whichever widget has the
// focus, so key() first waits until the window is active.
struct ControlHelpTest : WindowFixture {
    void key(Qt::Key key)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(QApplication::focusWidget(), key);
    }
};

// Leaves out actions that belong to no menu or menu bar, such as pure shortcuts, whose tooltips
// nobody would see there.
bool inAMenu(const QAction& action)
{
    for (QObject* user : action.associatedObjects())
        if (qobject_cast<QMenu*>(user) || qobject_cast<QMenuBar*>(user))
            return true;
    return false;
}

TEST_F(ControlHelpTest, EveryControlAndItemSaysWhatItDoesAndItsKey)
{
    int items = 0;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (!inAMenu(*action) || action->isSeparator())
            continue;
        ++items;
        const QString tip = action->toolTip();
        // Without a tooltip of its own, QAction returns its text, so a check for an empty string
        // would always pass. Asking for more than five extra characters demands a real
        // explanation.
        EXPECT_GT(tip.size(), action->text().size() + 5) << action->text().toStdString();
        if (!action->shortcut().isEmpty()) {
            EXPECT_TRUE(tip.contains(action->shortcut().toString(QKeySequence::NativeText))) << tip.toStdString();
        }
    }
    // Keeps the loop from passing because it found hardly any items.
    EXPECT_GT(items, 30);
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (!menu->title().isEmpty()) {
            // QMenu shows no tooltips for its items unless this is switched on.
            EXPECT_TRUE(menu->toolTipsVisible()) << menu->title().toStdString();
        }
    }
    for (QWidget* control : std::initializer_list<QWidget*> {levelSlider, lamp, portBox, baudBox})
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    EXPECT_EQ(startButton->toolTip(), "\u00D6ffnet den Port und zeichnet Sweeps auf (F5)");
    EXPECT_TRUE(stopButton->toolTip().endsWith("(F6)"));
    EXPECT_TRUE(clearButton->toolTip().endsWith("(F7)"));
    EXPECT_EQ(window->findChild<QAction*>("autoRun")->toolTip(),
        "Ohne Trigger beginnt nach einer Sweepl\u00E4nge ein Sweep von selbst (Ctrl+4)");
}

TEST_F(ControlHelpTest, F5F6AndF7PressStartStopAndClrFromAnywhere)
{
    // Typed into the port box and not left: F5 applies it as a click on Start would.
    portBox->setFocus();
    portBox->setEditText(QString::fromStdString(pty->slavePath()));
    key(Qt::Key_F5);
    ASSERT_TRUE(port().isOpen());
    EXPECT_EQ(port().devicePath(), pty->slavePath());
    EXPECT_EQ(QApplication::focusWidget(), startButton);

    // The focus is put on the slider, away from the buttons, to show that F6 works from there.
    levelSlider->setFocus();
    key(Qt::Key_F6);
    EXPECT_FALSE(port().isOpen());
    // Puts a sweep on the chart, so that F7 has something to clear.
    feed(std::vector<std::uint8_t>(600, 200));
    ASSERT_TRUE(chart->hasShownSweep());
    key(Qt::Key_F7);
    EXPECT_FALSE(chart->hasShownSweep());
}
}
