#pragma once
// Errors of the serial port: the kind's text, then " (Error: %d)" when the
// failed call left a system error code above 0.
#include "exception.h"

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

    SerialError(Kind kind, int systemCode);
    Kind kind() const { return errorKind; }
    int systemCode() const { return code; }

    static const char* kindText(Kind kind);

private:
    Kind errorKind;
    int code;
};
