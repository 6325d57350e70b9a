// The error box's title and text rules, and what it adds to a serial error.
#include "acquisition/serialerror.h"
#include "app/errorreporter.h"
#include "app/serialerrorhint.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>

namespace {
TEST(ErrorReporter, TitleFromProgramFile)
{
    EXPECT_EQ(applicationTitle("/usr/bin/pellumbra"), "pellumbra");
    EXPECT_EQ(applicationTitle("C:/x/PELLUMBRA.EXE"), "Pellumbra");
    EXPECT_EQ(applicationTitle("/opt/My.Scope.bin"), "My");
    EXPECT_EQ(applicationTitle("/opt/aBC"), "abc");
}

TEST(ErrorReporter, FullStopRule)
{
    const std::pair<const char*, const char*> cases[] = {{"abc", "abc."}, {"Port 3", "Port 3."}, {"done.", "done."},
        {"wow!", "wow!"}, {"Unable to open com port (Error: 2)", "Unable to open com port (Error: 2)"}, {"", ""},
        {"'x' ist kein g\xC3\xBCltiger Integerwert", "'x' ist kein g\xC3\xBCltiger Integerwert."}};
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(errorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}
// A box about a serial error (a device gone) closes when the device is back;
// another box stays; the real modal box is closed by the dismissal.
TEST(ErrorReporter, ASerialErrorBoxClosesWhenTheDeviceIsBack)
{
    ErrorReporter errors(QStringLiteral("Pellumbra"));
    int dismissed = 0;
    errors.setDismissBox([&dismissed] { ++dismissed; });
    // While the box is open, the device comes back.
    errors.setErrorBox([&errors](const QString&, const QString&, const QString&) { errors.dismissSerialErrorBox(); });
    errors.showError(SerialError(SerialError::Kind::ReadFailed, EIO));
    EXPECT_EQ(dismissed, 1);
    errors.showError(std::runtime_error("Datei kaputt"));
    EXPECT_EQ(dismissed, 1);
    errors.dismissSerialErrorBox(); // no box open
    EXPECT_EQ(dismissed, 1);

    QTimer::singleShot(50, [] { ErrorReporter::dismissModalErrorBox(); });
    // Should the dismissal miss the box, the test fails instead of waiting for a click.
    bool closedByHand = false;
    QTimer::singleShot(5000, [&closedByHand] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            closedByHand = true;
            box->close();
        }
    });
    ErrorReporter::showModalErrorBox(QStringLiteral("Pellumbra"), QStringLiteral("Das Ger\u00E4t ist weg."));
    EXPECT_FALSE(closedByHand);
}

TEST(SerialErrorHint, SaysWhatToDo)
{
    using Kind = SerialError::Kind;
    struct Case {
        Kind kind;
        int code;
        SerialError::Context context;
        std::vector<const char*> parts; // each must be in the hint
    };
    const Case cases[] = {
        {Kind::OpenFailed, ENOENT, {"Com/dev/ttyACM7", "/dev/ttyACM7", 115200, false},
            {"/dev/ttyACM7", "gibt es nicht", "/dev/ttyUSB*", "Liste"}},
        {Kind::OpenFailed, ENOENT, {"ComCOM3", "", 115200, false}, {"„COM3“", "COM-Nummer", "Gerätepfad"}},
        {Kind::OpenFailed, EACCES, {"Com/dev/ttyUSB0", "/dev/ttyUSB0", 9600, false},
            {"/dev/ttyUSB0", "Berechtigung", "sudo usermod -aG dialout $USER"}},
        {Kind::OpenFailed, EPERM, {"Com/dev/ttyUSB0", "/dev/ttyUSB0", 9600, false}, {"dialout"}},
        {Kind::OpenFailed, EBUSY, {"Com3", "/dev/ttyS2", 9600, false}, {"/dev/ttyS2", "anderes Programm"}},
        {Kind::OpenFailed, ENOTTY, {"Com/etc/passwd", "/etc/passwd", 9600, false}, {"/etc/passwd", "kein serielles"}},
        {Kind::SettingsFailed, EINVAL, {"Com3", "/dev/ttyS2", 12345, true}, {"/dev/ttyS2", "12345 Bd", "Bitrate"}},
        {Kind::QueueStatusFailed, EIO, {"Com3", "/dev/ttyACM0", 9600, true},
            {"/dev/ttyACM0", "getrennt", "geschlossen", "Start"}},
        {Kind::ReadFailed, ENXIO, {"Com3", "/dev/ttyACM0", 9600, true}, {"getrennt"}},
    };
    for (const Case& c : cases) {
        const QString hint = serialErrorHint(SerialError(c.kind, c.code, c.context));
        for (const char* part : c.parts)
            EXPECT_TRUE(hint.contains(QString::fromUtf8(part))) << hint.toStdString() << " lacks " << part;
    }
    // The first line stays the error's own.
    EXPECT_EQ(SerialError(Kind::OpenFailed, ENOENT, {"Com3", "/dev/ttyS2", 9600, false}).message(),
        "Unable to open com port (Error: 2)");
}
}
