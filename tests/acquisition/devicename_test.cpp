// Device names, the devices' identities in a made sysfs, and the serial
// errors' texts.
#include "acquisition/deviceidentity.h"
#include "acquisition/devicename.h"
#include "acquisition/serialerror.h"
#include "tools/pty.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
// Each case builds a sysfs tree whose dev/char entry for the pty's real device number links to a
// chosen device folder, so the same node path has a USB adapter, a built-in UART or nothing behind
// it.
TEST(DeviceIdentity, TheSystemsWordNotTheName)
{
    // A pseudo-terminal stands in for the adapter's node; the made sysfs
    // says what is behind its device number.
    Pty board;
    struct stat node { };
    ASSERT_EQ(::stat(board.slavePath().c_str(), &node), 0);
    // sysfs names its dev/char entries "major:minor", so this takes st_rdev, the number of the
    // node itself, not st_dev, which belongs to the file system holding it.
    const std::string number = std::to_string(major(node.st_rdev)) + ":" + std::to_string(minor(node.st_rdev));
    QTemporaryDir folder;
    namespace fs = std::filesystem;
    const fs::path sys = folder.path().toStdString();
    auto write = [](const fs::path& file, const char* text) { std::ofstream(file) << text << "\n"; };
    struct Case {
        const char* what;
        const char* device; // below sys/devices; empty: no entry for the number
        bool usb;
        // Empty writes no serial file; the identity then keeps the word "serial" followed by two
        // spaces.
        const char* serial;
        std::string identity;
    };
    const Case cases[] = {
        {"USB adapter", "pci0/usb1/1-1.4/1-1.4:1.0/ttyUSB0/tty/ttyUSB0", true, "A50285BI",
            "usb 0403:6001 serial A50285BI at 1-1.4:1.0"},
        {"second port of a dual adapter", "pci0/usb1/1-2/1-2:1.1/ttyUSB1/tty/ttyUSB1", true, "",
            "usb 0403:6001 serial  at 1-2:1.1"},
        {"built-in UART", "platform/serial8250/tty/ttyS0", false, "", ""},
        {"no entry", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // create_symlink throws if the previous case's link still exists, and a link left over
        // would give the "no entry" case an identity.
        fs::remove_all(sys / "dev");
        fs::remove_all(sys / "devices");
        fs::create_directories(sys / "dev" / "char");
        if (*c.device) {
            const fs::path device = sys / "devices" / c.device;
            fs::create_directories(device);
            fs::create_symlink(device, sys / "dev" / "char" / number);
            if (c.usb) {
                // Three levels up from the tty's folder: from 1-1.4:1.0/ttyUSB0/tty/ttyUSB0 to
                // 1-1.4:1.0, the USB interface. Its parent, 1-1.4, is the USB device and holds the
                // vendor, product and serial files.
                const fs::path interface = device.parent_path().parent_path().parent_path();
                write(interface / "bInterfaceNumber", "00");
                write(interface.parent_path() / "idVendor", "0403");
                write(interface.parent_path() / "idProduct", "6001");
                if (*c.serial)
                    write(interface.parent_path() / "serial", c.serial);
            }
        }
        EXPECT_EQ(deviceIdentityOf(board.slavePath(), sys.string()), c.identity);
    }
    // Not a device node at all, and a port on the network: its address.
    EXPECT_EQ(deviceIdentityOf(folder.path().toStdString(), sys.string()), "");
    EXPECT_EQ(deviceIdentityOf("rfc2217://127.0.0.1:4001", sys.string()), "rfc2217://127.0.0.1:4001");
}

// COM3 is unset first so that the caller's environment cannot change its result. COM7 shows a
// variable overriding the default path, COM8 that an empty one counts as unset.
TEST(DeviceName, ResolvesPortNames)
{
    ::unsetenv("PELLUMBRA_COM3");
    ::setenv("PELLUMBRA_COM7", "/tmp/board", 1);
    ::setenv("PELLUMBRA_COM8", "", 1);
    // COMn gives /dev/ttyS(n-1) for n from 1 to 256, so COM256 gives ttyS255. A path is taken
    // after "Com" but refused after "COM"; spaces and leading zeros are refused too.
    const std::pair<const char*, std::optional<std::string>> cases[] = {{"COM3", "/dev/ttyS2"}, {"Com3", "/dev/ttyS2"},
        {"com1", "/dev/ttyS0"}, {"Com10", "/dev/ttyS9"}, {"COM256", "/dev/ttyS255"}, {"Com7", "/tmp/board"},
        {"Com8", "/dev/ttyS7"}, {"Com/dev/ttyACM0", "/dev/ttyACM0"}, {"Com", std::nullopt}, {"ComCOM3", std::nullopt},
        {"Com 3", std::nullopt}, {"Com0", std::nullopt}, {"Com257", std::nullopt}, {"Com03", std::nullopt},
        {"Com3 ", std::nullopt}, {"Comx", std::nullopt}, {"COM/dev/ttyS0", std::nullopt}, {"", std::nullopt}};
    for (const auto& [name, path] : cases)
        EXPECT_EQ(devicePathOf(name), path) << name;
    ::unsetenv("PELLUMBRA_COM7");
    ::unsetenv("PELLUMBRA_COM8");
}

TEST(SerialError, MessageCarriesTheSystemCodeWhenAboveZero)
{
    EXPECT_EQ(SerialError(SerialError::Kind::OpenFailed, 2).message(), "Unable to open com port (Error: 2)");
    EXPECT_EQ(SerialError(SerialError::Kind::SettingsFailed, 22).message(), "SetCommState function failed (Error: 22)");
    EXPECT_EQ(SerialError(SerialError::Kind::ReadFailed, 0).message(), "ReadFile function failed");
    EXPECT_EQ(SerialError(SerialError::Kind::PurgeFailed, -1).message(), "PurgeComm function failed");
    // Pins the enumerator's number: a kind inserted before it would shift the value and fail here.
    EXPECT_EQ(int(SerialError::Kind::ModemStatusFailed), 11);
}

}
