// The port box: its list of ports found (building, updating, watching) and the hint at a missing port.
#include "app/porthint.h"
#include "app/portlist.h"
#include "tests/support/testapp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Checks how found serial ports become entries of the port box and when a missing port earns a
// hint. Ports are made by hand with port(), whose unset fields count as unknown, so no real device
// is needed. portEntries sorts and merges them, PortList puts them behind the box's fixed items
// and keeps them current, and missingPortHint picks a device to suggest.
PortInfo port(const char* path, const char* description = "", const char* manufacturer = "", const char* serial = "",
    std::optional<quint16> vendor = {}, std::optional<quint16> product = {}, const char* stable = "")
{
    return {path, description, manufacturer, serial, vendor, product, stable};
}

TEST(PortEntries, SortedOnePerPathWithWhatIsKnown)
{
    const auto entries = portEntries({
        port("/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A9XYZ", 0x0403, 0x6001,
            "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9XYZ-if00-port0"),
        port("/dev/ttyACM0", "Arduino Uno", "Arduino (www.arduino.cc)", "7563", 0x2341, 0x0043),
        port("/dev/ttyS4"),
        port("/dev/ttyACM0", "Arduino Uno"),
        port(""),
    });
    // Five ports give three entries: the one with an empty path is dropped, and the two for
    // /dev/ttyACM0 become one, which keeps the serial number and USB numbers that only the first
    // carries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "/dev/ttyACM0");
    EXPECT_EQ(entries[1].text, "/dev/ttyS4");
    EXPECT_EQ(entries[2].text, "/dev/ttyUSB0");
    // Only known fields get a line. The USB numbers are written as four hex digits, so 0x0043
    // reads 0043.
    EXPECT_EQ(entries[0].toolTip,
        QString::fromUtf8("Beschreibung: Arduino Uno\nHersteller: Arduino (www.arduino.cc)\n"
                          "Seriennummer: 7563\nUSB: 2341:0043"));
    EXPECT_EQ(entries[1].toolTip, "/dev/ttyS4"); // nothing known but the path
    EXPECT_TRUE(entries[2].toolTip.endsWith(
        "USB: 0403:6001\nFester Name: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9XYZ-if00-port0"));
}

TEST(PortEntries, NumbersInNamesSortAsNumbers)
{
    QStringList texts;
    for (const PortEntry& e : portEntries(
             {port("COM10"), port("COM3"), port("/dev/ttyUSB10"), port("COM1"), port("/dev/ttyUSB2"), port("COM3")}))
        texts << e.text;
    // Sorted as plain text, COM10 would stand before COM3 and ttyUSB10 before ttyUSB2. The doubled
    // COM3 appears once.
    EXPECT_EQ(texts.join(' ').toStdString(), "/dev/ttyUSB2 /dev/ttyUSB10 COM1 COM3 COM10");
}

// Sets up an editable box with three fixed items and "3" chosen. The ports come from present and
// the folder to watch is a temporary one, so a test controls both what is found and when a change
// is noticed.
struct PortListTest : ::testing::Test {
    QTemporaryDir devices;
    std::vector<PortInfo> present;
    int enumerations = 0;
    QComboBox box;
    void SetUp() override
    {
        box.setEditable(true);
        box.addItems({"1", "2", "3"});
        box.setCurrentIndex(2);
    }
    PortList::Enumerate enumerate()
    {
        // The lambda reads present at each call, so a test changes the found ports by assigning to
        // it. It holds a pointer to the fixture, which outlives the list made inside a test.
        return [this] {
            ++enumerations;
            return present;
        };
    }
    QStringList items() const
    {
        QStringList all;
        for (int i = 0; i < box.count(); ++i)
            all << box.itemText(i);
        return all;
    }
};

TEST_F(PortListTest, FoundPortsFollowTheFixedItemsAndNeverTouchTheText)
{
    present = {port("/dev/ttyUSB0"), port("/dev/ttyACM0", "Arduino Uno")};
    // The 3 is the number of fixed items; found ports start at index 3.
    PortList list(box, 3, enumerate(), devices.path());
    EXPECT_EQ(items(), QStringList({"1", "2", "3", "/dev/ttyACM0", "/dev/ttyUSB0"}));
    EXPECT_EQ(box.currentText(), "3");
    EXPECT_EQ(box.itemData(3, Qt::ToolTipRole).toString(), "Beschreibung: Arduino Uno");
    EXPECT_GE(box.view()->minimumWidth(), box.fontMetrics().horizontalAdvance("/dev/ttyUSB0"));

    // The chosen device goes away: its text stays for the user to see.
    box.setCurrentIndex(4);
    present = {port("/dev/ttyACM0")};
    // The chosen item at index 4 is removed here, which must not make the box jump to another
    // item's text.
    list.update();
    EXPECT_EQ(items(), QStringList({"1", "2", "3", "/dev/ttyACM0"}));
    EXPECT_EQ(box.currentText(), "/dev/ttyUSB0");

    // Typed text survives an update, and a chosen entry stays chosen.
    box.setEditText("/dev/ttyAMA");
    present = {port("/dev/ttyUSB1"), port("/dev/ttyACM0")};
    list.update();
    EXPECT_EQ(box.currentText(), "/dev/ttyAMA");
    box.setCurrentIndex(3);
    list.update();
    // Index 3 is /dev/ttyACM0 before and after, because it sorts ahead of /dev/ttyUSB1.
    EXPECT_EQ(box.currentIndex(), 3);
    EXPECT_EQ(box.currentText(), "/dev/ttyACM0");
}

TEST_F(PortListTest, AChangeInTheDeviceFolderEnumeratesAgainWithinASecond)
{
    PortList list(box, 3, enumerate(), devices.path());
    ASSERT_EQ(enumerations, 1);
    // Set before the file appears, so the enumeration caused by the change already sees the port.
    // The file only triggers the watch; the entry itself comes from present.
    present = {port("/dev/ttyACM0")};
    QFile node(devices.filePath("ttyACM0"));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    EXPECT_TRUE(pumpUntil([&] { return box.count() == 4; }, std::chrono::seconds(1)));
    // Taken after the plug has settled in the box, so the last check counts only what the removal
    // causes.
    const int afterPlug = enumerations;
    present.clear();
    ASSERT_TRUE(QFile::remove(node.fileName()));
    EXPECT_TRUE(pumpUntil([&] { return box.count() == 3; }, std::chrono::seconds(1)));
    // Nothing runs while nothing changes.
    pumpFor(std::chrono::milliseconds(500));
    // Exactly one more enumeration: the removal asks once, and the idle half second adds none.
    EXPECT_EQ(enumerations, afterPlug + 1);
}
}

namespace {
// A hint needs a chosen port that is missing and exactly one USB device among those found. With
// two candidates, or only a UART, it stays empty. The name is shown without its "Com" prefix, so
// "Com3" becomes "Port 3".
TEST(MissingPortHint, NamesTheOneUsbDeviceWhenThePortIsMissing)
{
    const PortInfo acm = port("/dev/ttyACM0", "", "", "", 0x2341, 0x0043);
    const PortInfo usb = port("/dev/ttyUSB0", "", "", "", 0x0403, 0x6001);
    const PortInfo uart = port("/dev/ttyS4"); // a real UART: listed, but no USB device
    struct Case {
        const char* portName;
        std::vector<PortInfo> ports;
        const char* hint;
    };
    const Case cases[] = {
        {"Com3", {acm}, "Port 3 fehlt \u00B7 gefunden: /dev/ttyACM0"},
        {"Com3", {uart, acm}, "Port 3 fehlt \u00B7 gefunden: /dev/ttyACM0"},
        {"Com/dev/ttyUSB7", {acm}, "Port /dev/ttyUSB7 fehlt \u00B7 gefunden: /dev/ttyACM0"},
        {"Comnonsense", {acm}, "Port nonsense fehlt \u00B7 gefunden: /dev/ttyACM0"},
        {"Com3", {acm, usb}, ""}, // which one is the board?
        {"Com3", {uart}, ""}, {"Com3", {}, ""}, {"Com5", {uart, acm}, ""}, // COM5 is /dev/ttyS4, listed
        {"Com/dev/ttyACM0", {acm}, ""}, {"Com/dev/pts/7", {acm}, ""}, // an existing node that is not listed
    };
    // Every /dev/ttyS node is said to exist, yet "Com3" still gets its hint: for these nodes being
    // listed counts, not existing. /dev/pts/7 is not listed either, but there existing is enough
    // to keep the hint away.
    const auto exists = [](const std::string& path) { return path.rfind("/dev/ttyS", 0) == 0 || path == "/dev/pts/7"; };
    for (const Case& c : cases)
        EXPECT_EQ(missingPortHint(c.portName, c.ports, exists), QString::fromUtf8(c.hint)) << c.portName;
}
}
