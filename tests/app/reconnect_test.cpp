// "Automatisch verbinden": the same device is opened again once it is back,
// never another one, and Stop ends the waiting. A device known only by its
// name is waited for only when the name is trusted.
#include "display/statusfield.h"
#include "features/connection/reconnect.h"
#include "tests/support/windowfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <map>

using namespace std::chrono_literals;

namespace {
struct ReconnectTest : WindowFixture {
    QTemporaryDir folder;
    QString link; // the board's stable name, as udev makes one
    StatusField* portField = nullptr;

    void SetUp() override
    {
        WindowFixture::SetUp();
        portField = window->findChild<StatusField*>("portField");
        link = folder.filePath(QStringLiteral("usb-Board_1234-if00"));
        pointLinkAt(*pty);
        window->reconnect().setOn(true);
        // A pseudo-terminal has no identity: by its name, as the user asked.
        window->reconnect().setTrustName(true);
        window->enterPort(link);
        press(startButton);
        ASSERT_TRUE(port().isOpen());
    }
    void pointLinkAt(const Pty& device) const
    {
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(QString::fromStdString(device.slavePath()), link));
    }
    // The board resets: its device goes away, and with it its stable name.
    void pullTheBoard()
    {
        pty->closeMaster();
        QFile::remove(link);
        ASSERT_TRUE(pumpUntil([&] { return !port().isOpen(); }));
        const std::vector<RecordedBox> boxes = takeErrorBoxes();
        EXPECT_EQ(boxes.size(), 1u); // the one box, as without reconnecting
        EXPECT_FALSE(lamp->isLit());
    }
};

TEST_F(ReconnectTest, TheSameDeviceIsOpenedAgainAndSweepsGoOn)
{
    pullTheBoard();
    EXPECT_TRUE(window->reconnect().isWaiting());
    EXPECT_EQ(portField->text(), QStringLiteral("wartet auf %1 \u2026").arg(link));

    // Another device appears (most likely on the board's old node): not the board.
    Pty other;
    pumpFor(3 * std::chrono::milliseconds(Reconnect::AttemptMs));
    EXPECT_FALSE(port().isOpen());

    // The board is back, on another node behind the same name; the window
    // hears of it, so that the box about the loss closes.
    QSignalSpy reconnected(&window->reconnect(), &Reconnect::reconnected);
    Pty board;
    pointLinkAt(board);
    ASSERT_TRUE(pumpUntil([&] { return port().isOpen(); }));
    EXPECT_EQ(reconnected.count(), 1);
    EXPECT_EQ(port().devicePath(), link.toStdString());
    EXPECT_TRUE(lamp->isLit());
    EXPECT_FALSE(window->reconnect().isWaiting());
    EXPECT_TRUE(takeErrorBoxes().empty());
    const std::uint64_t before = engine().sweepCount();
    std::vector<std::uint8_t> pairs;
    for (int i = 0; i < 1200; ++i)
        pairs.insert(pairs.end(), {std::uint8_t(i % 100 < 50 ? 20 : 220), 0});
    board.write(pairs);
    ASSERT_TRUE(pumpUntil([&] { return engine().sweepCount() > before; }));
    press(stopButton);
}

TEST_F(ReconnectTest, StopOrAnotherPortEndsTheWaiting)
{
    pullTheBoard();
    press(stopButton);
    EXPECT_FALSE(window->reconnect().isWaiting());
    EXPECT_EQ(portField->text(), "Geschlossen");
    Pty board;
    pointLinkAt(board);
    pumpFor(3 * std::chrono::milliseconds(Reconnect::AttemptMs));
    EXPECT_FALSE(port().isOpen());

    // Waiting again; then the user names another port.
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    board.closeMaster();
    QFile::remove(link);
    ASSERT_TRUE(pumpUntil([&] { return !port().isOpen(); }));
    takeErrorBoxes();
    ASSERT_TRUE(window->reconnect().isWaiting());
    Pty next;
    window->enterPort(QString::fromStdString(next.slavePath()));
    pointLinkAt(next);
    pumpFor(3 * std::chrono::milliseconds(Reconnect::AttemptMs));
    EXPECT_FALSE(port().isOpen());
    EXPECT_FALSE(window->reconnect().isWaiting());
}

TEST_F(ReconnectTest, OffTheDeviceIsNotWaitedFor)
{
    window->reconnect().setOn(false);
    pullTheBoard();
    EXPECT_FALSE(window->reconnect().isWaiting());
    Pty board;
    pointLinkAt(board);
    pumpFor(3 * std::chrono::milliseconds(Reconnect::AttemptMs));
    EXPECT_FALSE(port().isOpen());
}

TEST_F(ReconnectTest, WithoutIdentityANameIsNotTrustedUnlessAsked)
{
    window->reconnect().setTrustName(false);
    pullTheBoard();
    EXPECT_FALSE(window->reconnect().isWaiting());
    EXPECT_TRUE(portField->text().contains(QStringLiteral("ohne Ger\u00E4tekennung")))
        << portField->text().toStdString();
    Pty board;
    pointLinkAt(board);
    pumpFor(3 * std::chrono::milliseconds(Reconnect::AttemptMs));
    EXPECT_FALSE(port().isOpen());
}

TEST_F(ReconnectTest, WithIdentityOnlyTheSameDeviceIsOpenedOnItsName)
{
    // What sysfs would say of each pseudo-terminal, by its node.
    std::map<QString, std::string> identities;
    window->reconnect().setIdentityOf([&identities](const std::string& path) {
        const auto found = identities.find(QFileInfo(QString::fromStdString(path)).canonicalFilePath());
        return found == identities.end() ? std::string() : found->second;
    });
    window->reconnect().setTrustName(false);
    press(stopButton);
    identities[QFileInfo(link).canonicalFilePath()] = "usb 2341:0043 serial A at 1-1:1.0";
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    pty->closeMaster();
    ASSERT_TRUE(pumpUntil([&] { return !port().isOpen(); }));
    takeErrorBoxes();
    ASSERT_TRUE(window->reconnect().isWaiting());

    // Another device takes the name: not opened.
    Pty other;
    pointLinkAt(other);
    identities[QFileInfo(link).canonicalFilePath()] = "usb 0403:6001 serial B at 1-2:1.0";
    pumpFor(3 * std::chrono::milliseconds(Reconnect::AttemptMs));
    EXPECT_FALSE(port().isOpen());

    // The board is back under the name.
    Pty board;
    pointLinkAt(board);
    identities[QFileInfo(link).canonicalFilePath()] = "usb 2341:0043 serial A at 1-1:1.0";
    ASSERT_TRUE(pumpUntil([&] { return port().isOpen(); }));
    EXPECT_FALSE(window->reconnect().isWaiting());
    press(stopButton);
}
}
