/*
 * Holds error numbers with their details in order of arrival and writes each as one SCPI answer.
 * push cleans the detail on the way in, so pop only joins number, text and detail. The text is
 * looked up at pop, so an entry stores none.
 */
#include "remote/scpierrors.h"

const char* scpiErrorText(int code)
{
    switch (code) {
    case ScpiError::None: return "No error";
    case ScpiError::Command: return "Command error";
    case ScpiError::InvalidCharacter: return "Invalid character";
    case ScpiError::Syntax: return "Syntax error";
    case ScpiError::DataType: return "Data type error";
    case ScpiError::ParameterNotAllowed: return "Parameter not allowed";
    case ScpiError::MissingParameter: return "Missing parameter";
    case ScpiError::UndefinedHeader: return "Undefined header";
    case ScpiError::HeaderSuffixOutOfRange: return "Header suffix out of range";
    case ScpiError::InvalidSuffix: return "Invalid suffix";
    case ScpiError::InvalidCharacterData: return "Invalid character data";
    case ScpiError::Execution: return "Execution error";
    case ScpiError::SettingsConflict: return "Settings conflict";
    case ScpiError::DataOutOfRange: return "Data out of range";
    case ScpiError::IllegalParameterValue: return "Illegal parameter value";
    case ScpiError::DataStale: return "Data corrupt or stale";
    case ScpiError::DataQuestionable: return "Data questionable";
    case ScpiError::QueueOverflow: return "Queue overflow";
    case ScpiError::InputBufferOverrun: return "Input buffer overrun";
    case ScpiError::QueryInterrupted: return "Query INTERRUPTED";
    default: return "Error";
    }
}

void ScpiErrorQueue::push(int code, std::string detail)
{
    if (m_errors.size() >= Capacity)
        return;
    // The 20th place takes the overflow mark instead of the error that came, whose code and detail
    // are lost. After one pop 19 are left, so the next error becomes a mark again.
    if (m_errors.size() == Capacity - 1) {
        m_errors.push_back({ScpiError::QueueOverflow, {}});
        return;
    }
    // The answer is one quoted string on one line.
    if (detail.size() > MaxDetail) {
        detail.resize(MaxDetail);
        // Not in the middle of a character.
        while (!detail.empty() && (static_cast<unsigned char>(detail.back()) & 0xC0) == 0x80)
            detail.pop_back();
        // A lead byte left without its continuation bytes goes too: a two-byte character at bytes
        // 200 and 201 leaves 199 bytes.
        if (!detail.empty() && static_cast<unsigned char>(detail.back()) >= 0xC0)
            detail.pop_back();
    }
    // Compared as unsigned, or bytes of non-ASCII characters would pass for control characters
    // where char is signed.
    for (char& c : detail)
        if (c == '"')
            c = '\'';
        else if (static_cast<unsigned char>(c) < ' ')
            c = ' ';
    m_errors.push_back({code, std::move(detail)});
}

std::string ScpiErrorQueue::pop()
{
    if (m_errors.empty())
        return "0,\"No error\"";
    // Taken out first, as pop_front destroys the element.
    const Entry entry = std::move(m_errors.front());
    m_errors.pop_front();
    return std::to_string(entry.code) + ",\"" + scpiErrorText(entry.code) + (entry.detail.empty() ? "" : ";")
        + entry.detail + '"';
}
