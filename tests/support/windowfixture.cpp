/*
 * Gives each test a shown main window joined to a new pseudo-terminal, and takes both down
 * afterwards. SetUp fills the fixture's pointers by object name, so tests drive the controls
 * directly. The feed helpers bypass the terminal: they build packets in memory and call the
 * window's handlePacket, so samples arrive at once and in order.
 */
#include "tests/support/windowfixture.h"

#include "base/streamformat.h"

#include <cstdlib>

namespace {
// The assertion leaves only this helper, so SetUp goes on and names each further missing child;
// the test body is then skipped.
template <class T>
void find(const QObject& parent, T*& child, const char* name)
{
    child = parent.findChild<T*>(QLatin1String(name));
    ASSERT_NE(child, nullptr) << name;
}
}

void WindowFixture::SetUp()
{
    pty = std::make_unique<Pty>();
    ::setenv("PELLUMBRA_COM3", pty->slavePath().c_str(), 1);
    window = std::make_unique<MainWindow>(testErrors());
    window->show();
    // Empties the record of error boxes, leaving TearDown to judge only later ones.
    takeErrorBoxes();
    find(*window, chart, "chart");
    find(*window, levelSlider, "levelSlider");
    find(*window, lamp, "lamp");
    find(*window, startButton, "startButton");
    find(*window, stopButton, "stopButton");
    find(*window, clearButton, "clearButton");
    find(*window, portBox, "portBox");
    find(*window, baudBox, "baudBox");
    find(*window, levelCaption, "levelCaption");
    find(*window, portCaption, "portCaption");
    find(*window, baudCaption, "baudCaption");
    find(*window, infoLabel, "infoLabel");
    find(*window, quitAction, "quitAction");
    find(*window, infoAction, "infoAction");
}

void WindowFixture::TearDown()
{
    // The window goes before the check, so errors raised while it closes count too.
    window.reset();
    ::unsetenv("PELLUMBRA_COM3");
    EXPECT_TRUE(takeErrorBoxes().empty());
}

void WindowFixture::feed(const std::vector<std::uint8_t>& samples, std::uint8_t second)
{
    for (std::uint8_t s : samples) {
        const char packet[2] = {char(s), char(second)};
        window->handlePacket(std::string_view(packet, 2));
    }
}

void WindowFixture::feed(const std::vector<std::uint8_t>& samples, const std::vector<std::uint8_t>& seconds)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // at() throws if seconds is shorter than samples; surplus seconds are ignored.
        const char packet[2] = {char(samples[i]), char(seconds.at(i))};
        window->handlePacket(std::string_view(packet, 2));
    }
}

void WindowFixture::feedValues(int count, const std::function<std::vector<int>(int)>& at)
{
    const PacketLayout& layout = port().packetLayout();
    std::vector<std::uint8_t> packet;
    for (int i = 0; i < count; ++i) {
        packet.clear();
        for (const int value : at(i))
            StreamFormat::appendValue(packet, value, layout);
        window->handlePacket({reinterpret_cast<const char*>(packet.data()), packet.size()});
    }
}

void WindowFixture::press(QPushButton* button)
{
    button->click();
}
