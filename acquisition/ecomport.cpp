/*
 * Turns a failed port call into an exception whose text names the call and, where there is one,
 * the system error code.
 */
#include "ecomport.h"

#include <string>

const char* EComPort::kindText(TComExceptions kind)
{
    switch (kind) {
    case TComExceptions::CE_OpenFailed: return "Unable to open com port";
    case TComExceptions::CE_ReadFailed: return "ReadFile function failed";
    case TComExceptions::CE_PurgeFailed: return "PurgeComm function failed";
    case TComExceptions::CE_SetStateFailed: return "SetCommState function failed";
    case TComExceptions::CE_TimeoutsFailed: return "SetCommTimeouts failed";
    case TComExceptions::CE_SetupComFailed: return "SetupComm function failed";
    case TComExceptions::CE_ClearComFailed: return "ClearCommError function failed";
    case TComExceptions::CE_ModemStatFailed: return "GetCommModemStatus function failed";
    }
    // Reached when kind holds a value outside the enumerators, since the switch has no default.
    return "";
}

namespace {
// A free function, because the text is needed for the base class before kind_ and code are
// initialised.
std::string messageOf(TComExceptions kind, int code)
{
    std::string text = EComPort::kindText(kind);
    // Code 5 on a failed open gives "Unable to open com port (Error: 5)"; 0 or a negative code
    // adds nothing.
    if (code > 0)
        text += " (Error: " + std::to_string(code) + ")";
    return text;
}
}

EComPort::EComPort(TComExceptions kind, int systemCode)
    : Exception(messageOf(kind, systemCode)), kind_(kind), code(systemCode)
{
}
