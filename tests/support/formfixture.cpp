/*
 * Gives each test a new form on its own pseudo-terminal and feeds bytes to the packet handler
 * directly, not through the terminal. A test must take the error boxes it expects, because
 * teardown fails on leftovers.
 */
#include "formfixture.h"

#include "tcomdatapacket.h"

#include <QPushButton>

#include <cstdlib>

void FormFixture::SetUp()
{
    pty = std::make_unique<Pty>();
    ::setenv("PELLUMBRA_COM3", pty->slavePath().c_str(), 1);
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    // Drops the boxes of start-up.
    takeErrorBoxes();
}

void FormFixture::TearDown()
{
    Form1 = nullptr;
    form.reset();
    ::unsetenv("PELLUMBRA_COM3");
    EXPECT_TRUE(takeErrorBoxes().empty());
}

void FormFixture::feed(const std::vector<std::uint8_t>& samples, std::uint8_t second)
{
    for (std::uint8_t s : samples) {
        const char packet[2] = {char(s), char(second)};
        form->ComDataPacket1Packet(form->ComDataPacket1.get(), std::string_view(packet, 2));
    }
}

void FormFixture::press(QPushButton* button)
{
    button->click();
}
