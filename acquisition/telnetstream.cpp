/*
 * Strips telnet commands from received bytes with a state machine that keeps its state between
 * calls, so a command may be cut at any byte. Option requests met on the way go to answer(), which
 * stays silent when a request matches the recorded state, so the two ends cannot acknowledge each
 * other for ever. greeting() records its own requests as on, so it belongs before the filtering of
 * the server's answers.
 */
#include "acquisition/telnetstream.h"

namespace {
constexpr std::uint8_t Iac = 255;
constexpr std::uint8_t Dont = 254;
constexpr std::uint8_t Do = 253;
constexpr std::uint8_t Wont = 252;
constexpr std::uint8_t Will = 251;
constexpr std::uint8_t Sb = 250;
constexpr std::uint8_t Se = 240;
constexpr std::uint8_t Binary = 0;
constexpr std::uint8_t SuppressGoAhead = 3;
constexpr std::uint8_t ComPort = 44;
// RFC 2217's client commands and values.
constexpr std::uint8_t SetBaudRate = 1;
constexpr std::uint8_t SetDataSize = 2;
constexpr std::uint8_t SetParity = 3;
constexpr std::uint8_t SetStopSize = 4;
constexpr std::uint8_t SetControl = 5;
constexpr std::uint8_t ParityNone = 1;
constexpr std::uint8_t OneStopBit = 1;
constexpr std::uint8_t NoFlowControl = 1;
constexpr std::uint8_t DtrOff = 9;
constexpr std::uint8_t RtsOff = 12;

void subnegotiation(std::vector<std::uint8_t>& out, std::uint8_t command, const std::vector<std::uint8_t>& value)
{
    out.insert(out.end(), {Iac, Sb, ComPort, command});
    for (std::uint8_t byte : value) {
        out.push_back(byte);
        // Doubled so that the receiver does not take a value byte for a command: a rate of 255
        // goes out as 0, 0, 0, 255, 255.
        if (byte == Iac)
            out.push_back(Iac);
    }
    out.insert(out.end(), {Iac, Se});
}
}

std::vector<std::uint8_t> TelnetStream::greeting()
{
    // The server's DO 44 then matches and gets no reply, while DONT 44 switches the option off and
    // is answered WONT 44.
    m_on[1][ComPort] = m_on[1][Binary] = m_on[0][Binary] = true;
    return {Iac, Will, ComPort, Iac, Will, Binary, Iac, Do, Binary};
}

std::vector<std::uint8_t> TelnetStream::portSettings(std::int32_t baudRate)
{
    const auto rate = static_cast<std::uint32_t>(baudRate);
    std::vector<std::uint8_t> out;
    // Four bytes, highest first: 9600 is 0x2580 and is sent as 0, 0, 37, 128.
    subnegotiation(out, SetBaudRate,
        {std::uint8_t(rate >> 24), std::uint8_t(rate >> 16), std::uint8_t(rate >> 8), std::uint8_t(rate)});
    subnegotiation(out, SetDataSize, {8});
    subnegotiation(out, SetParity, {ParityNone});
    subnegotiation(out, SetStopSize, {OneStopBit});
    subnegotiation(out, SetControl, {NoFlowControl});
    subnegotiation(out, SetControl, {DtrOff});
    subnegotiation(out, SetControl, {RtsOff});
    return out;
}

void TelnetStream::answer(std::uint8_t command, std::uint8_t option, std::vector<std::uint8_t>& replies)
{
    const bool theirs = command == Will || command == Wont;
    const bool asksOn = command == Will || command == Do;
    // Noted before the early return below: an acceptance matches the state set by greeting() and
    // would otherwise go unrecorded.
    if (option == ComPort && !theirs) {
        m_comPortAnswered = true;
        m_comPortAccepted = asksOn;
    }
    bool& on = m_on[theirs ? 0 : 1][option];
    if (asksOn == on)
        return;
    // Binary transmission and no go-ahead both ways, the COM port on ours;
    // nothing else (no echo).
    const bool wanted = option == Binary || option == SuppressGoAhead || (option == ComPort && !theirs);
    // The option is off already here, so a refusal leaves the state alone: WILL 1 gets DONT 1.
    // Requests to switch off are always followed.
    if (asksOn && !wanted) {
        replies.insert(replies.end(), {Iac, theirs ? Dont : Wont, option});
        return;
    }
    on = asksOn;
    const std::uint8_t reply = theirs ? (asksOn ? Do : Dont) : (asksOn ? Will : Wont);
    replies.insert(replies.end(), {Iac, reply, option});
}

std::size_t TelnetStream::filter(std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& replies)
{
    // kept never passes i, so writing in place cannot overwrite an unread byte: 65, 255, 255, 66
    // becomes 65, 255, 66 and 3 is returned.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        switch (m_state) {
        case State::Data:
            if (byte == Iac)
                m_state = State::Command;
            else
                data[kept++] = byte;
            break;
        case State::Command:
            if (byte == Iac) {
                data[kept++] = Iac;
                m_state = State::Data;
            } else if (byte == Sb) {
                m_state = State::Sub;
            } else if (byte >= Will) {
                // Only 251 to 254 get here, the commands followed by an option byte, which may
                // come in the next call.
                m_command = byte;
                m_state = State::Option;
            } else {
                m_state = State::Data; // a command without an option (NOP, GA, ...)
            }
            break;
        case State::Option:
            answer(m_command, byte, replies);
            m_state = State::Data;
            break;
        case State::Sub:
            // The server's answers to our settings: nothing to act on.
            if (byte == Iac)
                m_state = State::SubCommand;
            break;
        // Only 255 240 ends the block; a doubled 255 belongs to its value, and skipping goes on.
        case State::SubCommand: m_state = byte == Se ? State::Data : State::Sub; break;
        }
    }
    return kept;
}
