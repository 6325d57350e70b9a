#pragma once
// Errors of the serial port: the kind's text, then " (Error: %d)" when the
// failed call left a system error code above 0.
#include "base/exception.h"

#include <cstdint>
#include <string>

class SerialError : public Exception {
public:
    // The numbers are the kinds' codes as other tools report them.
    enum class Kind {
        OpenFailed = 1,
        ReadFailed = 3,
        PurgeFailed = 5,
        SettingsFailed = 7,
        TimeoutsFailed = 8,
        QueueSetupFailed = 9,
        QueueStatusFailed = 10,
        ModemStatusFailed = 11,
    };

    // What the port was doing when it failed, for a message that says what to do.
    struct Context {
        std::string portName; // "Com" and the port box's text
        std::string devicePath; // what that name resolved to; empty when it names no device
        std::int32_t baudRate = 0;
        bool wasOpen = false; // the failure ended an open connection
    };

    SerialError(Kind kind, int systemCode);
    SerialError(Kind kind, int systemCode, Context context);
    Kind kind() const { return m_errorKind; }
    int systemCode() const { return m_code; }
    const Context& context() const { return m_where; }

    static const char* kindText(Kind kind);

private:
    Kind m_errorKind;
    int m_code;
    Context m_where;
};
