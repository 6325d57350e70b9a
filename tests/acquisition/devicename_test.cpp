// Device names and the serial errors' texts.
#include "acquisition/devicename.h"
#include "acquisition/serialerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {
TEST(DeviceName, ResolvesPortNames)
{
    ::unsetenv("PELLUMBRA_COM3");
    ::setenv("PELLUMBRA_COM7", "/tmp/board", 1);
    ::setenv("PELLUMBRA_COM8", "", 1);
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
    EXPECT_EQ(int(SerialError::Kind::ModemStatusFailed), 11);
}

}
