// The Windows sockets behind the ports on the network: a loopback peer that
// sends every byte value and closes, and a refused port.
#include "acquisition/networkdevice.h"
#include "acquisition/wakeevent.h"

#include <gtest/gtest.h>

#include <thread>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace {
using Bytes = std::vector<std::uint8_t>;

// A loopback listener on a port the system picks.
struct Listener {
    SOCKET socket = INVALID_SOCKET;
    int port = 0;
    // Leaves the port number zero in the bind, so the system assigns a free port, then reads that
    // number back for the tests to put in their address.
    Listener()
    {
        // Winsock must be started before the first socket call in the process.
        WSADATA data {};
        ::WSAStartup(MAKEWORD(2, 2), &data);
        socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(socket, 1), 0);
        EXPECT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port = ntohs(address.sin_port);
    }
    // Closing the socket is what frees the port, and the refused-port test depends on that.
    ~Listener() { ::closesocket(socket); }
};

TEST(Win32Network, EveryByteArrivesThenThePeerHasGone)
{
    Listener listener;
    Bytes all;
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
    for (int v = 0; v < 256; ++v)
        all.push_back(std::uint8_t(v));
    // accept() blocks until the device connects, so the peer needs a thread of its own.
    std::thread peer([&] {
        const SOCKET client = ::accept(listener.socket, nullptr, nullptr);
        ::send(client, reinterpret_cast<const char*>(all.data()), int(all.size()), 0);
        ::closesocket(client);
    });
    NetworkDevice device;
    ASSERT_EQ(device.open("tcp://127.0.0.1:" + std::to_string(listener.port)), 0);
    // Once joined, the peer has sent its bytes and closed, so the data and the close may both be
    // pending at the first wait.
    peer.join();
    WakeEvent stop;
    Bytes received;
    // The count limits a device that keeps waking without reporting an error.
    for (int i = 0; i < 100; ++i) {
        const WaitResult woken = device.waitForBytes(stop);
        std::size_t queued = 0;
        ASSERT_EQ(device.queuedBytes(queued), 0);
        Bytes buffer(queued);
        std::size_t got = 0;
        ASSERT_EQ(device.read(buffer.data(), buffer.size(), got), 0);
        received.insert(received.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(got));
        // Checked after the read, so bytes that come with the close are still collected.
        if (woken.error) {
            EXPECT_EQ(classifyDeviceError(woken.error), DeviceError::Gone);
            break;
        }
    }
    EXPECT_EQ(received, all);
    device.close();
}

TEST(Win32Network, ARefusedPortIsNamedSo)
{
    int port = 0;
    {
        Listener closed; // its port, free again once it is gone
        port = closed.port;
    }
    NetworkDevice device;
    const int error = device.open("tcp://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(classifyDeviceError(error), DeviceError::ConnectionRefused) << error;
}
}
