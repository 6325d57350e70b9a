#pragma once
// SCPI's error numbers and texts, and a client's error queue: oldest first,
// at most Capacity, the last place kept for "Queue overflow" when more come.
// An entry may carry a detail after the text, as SCPI allows:
// `-200,"Execution error;/dev/ttyUSB0: no such device"`.
#include <deque>
#include <string>

namespace ScpiError {
constexpr int None = 0;
constexpr int Command = -100;
constexpr int InvalidCharacter = -101;
constexpr int Syntax = -102;
constexpr int DataType = -104;
constexpr int ParameterNotAllowed = -108;
constexpr int MissingParameter = -109;
constexpr int UndefinedHeader = -113;
constexpr int HeaderSuffixOutOfRange = -114;
constexpr int InvalidSuffix = -131;
constexpr int InvalidCharacterData = -141;
constexpr int Execution = -200;
constexpr int SettingsConflict = -221;
constexpr int DataOutOfRange = -222;
constexpr int IllegalParameterValue = -224;
constexpr int DataStale = -230;
constexpr int DataQuestionable = -231;
constexpr int QueueOverflow = -350;
constexpr int InputBufferOverrun = -363;
constexpr int QueryInterrupted = -410;
} // namespace ScpiError

// "Undefined header" for -113; "Error" for a number not listed.
const char* scpiErrorText(int code);

class ScpiErrorQueue {
public:
    static constexpr std::size_t Capacity = 20;

    static constexpr std::size_t MaxDetail = 200;

    // detail: plain text; quotes and line breaks in it are replaced, and it
    // is cut at MaxDetail bytes.
    void push(int code, std::string detail = {});
    // `-113,"Undefined header"`, or `0,"No error"` once empty.
    std::string pop();
    void clear() { m_errors.clear(); }
    std::size_t size() const { return m_errors.size(); }

private:
    struct Entry {
        int code;
        std::string detail;
    };
    std::deque<Entry> m_errors;
};
