/*
 * Turns a failed serial operation into an exception that carries a finished message along with the
 * kind, code and context for whoever handles it.
 */
#include "acquisition/serialerror.h"

#include <string>

const char* SerialError::kindText(Kind kind)
{
    switch (kind) {
    case SerialError::Kind::OpenFailed: return "Unable to open com port";
    case SerialError::Kind::ReadFailed: return "ReadFile function failed";
    case SerialError::Kind::PurgeFailed: return "PurgeComm function failed";
    case SerialError::Kind::SettingsFailed: return "SetCommState function failed";
    case SerialError::Kind::TimeoutsFailed: return "SetCommTimeouts failed";
    case SerialError::Kind::QueueSetupFailed: return "SetupComm function failed";
    case SerialError::Kind::QueueStatusFailed: return "ClearCommError function failed";
    case SerialError::Kind::ModemStatusFailed: return "GetCommModemStatus function failed";
    }
    // Reached only by a value outside the enumerators, and keeps the result from being null.
    return "";
}

namespace {
std::string messageOf(SerialError::Kind kind, int code)
{
    std::string text = SerialError::kindText(kind);
    // OpenFailed with code 2 gives "Unable to open com port (Error: 2)"; with 0 or a negative code
    // the text stands alone.
    if (code > 0)
        text += " (Error: " + std::to_string(code) + ")";
    return text;
}
}

SerialError::SerialError(Kind kind, int systemCode)
    : SerialError(kind, systemCode, Context())
{
}

// The message is built first because the base class is initialised before the members.
SerialError::SerialError(Kind kind, int systemCode, Context context)
    : Exception(messageOf(kind, systemCode)),
      m_errorKind(kind),
      m_code(systemCode),
      m_where(std::move(context))
{
}
