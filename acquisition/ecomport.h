#pragma once
// Errors of the serial port: the kind's text, then " (Error: %d)" when the
// failed call left a system error code above 0.
#include "exception.h"

enum class TComExceptions {
    CE_OpenFailed = 1,
    CE_ReadFailed = 3,
    CE_PurgeFailed = 5,
    CE_SetStateFailed = 7,
    CE_TimeoutsFailed = 8,
    CE_SetupComFailed = 9,
    CE_ClearComFailed = 10,
    CE_ModemStatFailed = 11,
};

class EComPort : public Exception {
public:
    EComPort(TComExceptions kind, int systemCode);
    TComExceptions kind() const { return kind_; }
    int systemCode() const { return code; }

    static const char* kindText(TComExceptions kind);

private:
    TComExceptions kind_;
    int code;
};
