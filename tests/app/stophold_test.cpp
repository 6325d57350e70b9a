// "Stop hält nur an": Stop freezes the picture with the port kept open, Start
// goes on without a reopen, and no sample is lost across them.
#include "acquisition/portlistener.h"
#include "display/statusfield.h"
#include "features/connection/stophold.h"
#include "features/recording/recorder.h"
#include "tests/support/stream.h"
#include "tests/support/windowfixture.h"

#include <QLabel>
#include <QTemporaryDir>

#include <poll.h>

namespace {
struct ClosingSpy : PortListener {
    int closes = 0;
    void connectionChanged(bool open) override { closes += open ? 0 : 1; }
};

struct StopHoldTest : WindowFixture {
    QString triggerField() const { return window->findChild<StatusField*>("triggerField")->text(); }
    std::uint64_t shownNumber() const { return window->shownSweep() ? window->shownSweep()->number : 0; }
    // Whether the program has closed the device: the master hears the hang-up.
    bool deviceClosed() const
    {
        pollfd fd {pty->masterHandle(), POLLIN, 0};
        return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLHUP) != 0;
    }
};

TEST_F(StopHoldTest, StopHaltsThePictureAndStartGoesOnWithoutAReopen)
{
    QTemporaryDir folder;
    window->stopHold().setOn(true);
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    ClosingSpy spy;
    spy.listenTo(&port());
    window->recorder().start(folder.filePath("held.wav"));
    int index = 0;
    const auto until = [&](int count) { return streamUntil(*pty, index, sinePair, [&] { return index >= count; }); };
    ASSERT_TRUE(until(3000));
    ASSERT_TRUE(pumpUntil([&] { return shownNumber() > 0; }));

    press(stopButton);
    EXPECT_TRUE(port().isOpen());
    EXPECT_TRUE(window->stopHold().holds());
    EXPECT_FALSE(deviceClosed());
    EXPECT_TRUE(triggerField().contains(QString::fromUtf8("angehalten – Start fährt fort")))
        << triggerField().toStdString();
    const std::uint64_t held = shownNumber();
    ASSERT_TRUE(until(6000));
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(shownNumber(), held) << "the picture went on while held";

    press(startButton);
    EXPECT_FALSE(window->stopHold().holds());
    ASSERT_TRUE(until(9000));
    EXPECT_TRUE(pumpUntil([&] { return shownNumber() > held; }));
    ASSERT_TRUE(pumpUntil([&] { return window->recorder().writer()->framesTaken() >= 9000; }));
    EXPECT_EQ(window->recorder().writer()->framesTaken(), 9000u) << "every sample across Stop and Start";
    EXPECT_EQ(spy.closes, 0);

    // Off: Stop closes the port as designed, and the master hears it.
    window->stopHold().setOn(false);
    press(stopButton);
    EXPECT_FALSE(port().isOpen());
    EXPECT_TRUE(pumpUntil([&] { return deviceClosed(); }));
    EXPECT_EQ(spy.closes, 1);
    spy.listenTo(nullptr);
}
}
