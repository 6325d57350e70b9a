#pragma once
// The client's side of a telnet stream with the COM port option of RFC 2217:
// received bytes are freed of telnet commands (a doubled 255 is one data
// byte), the server's option requests are answered, and the port's settings
// are put as subnegotiations. Commands may be split across reads.
#include <cstddef>
#include <cstdint>
#include <vector>

class TelnetStream {
public:
    // What the client asks for at once: to be a COM port client, and binary
    // transmission both ways. Those count as agreed until refused.
    std::vector<std::uint8_t> greeting();
    // Raw 8N1 at baudRate, no flow control, DTR and RTS off.
    static std::vector<std::uint8_t> portSettings(std::int32_t baudRate);

    // Removes the commands from data in place and returns how many data bytes
    // are left at its start; what is to be sent back goes to replies.
    std::size_t filter(std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& replies);

    // The server's answer to the COM port option, once it came.
    bool comPortAnswered() const { return m_comPortAnswered; }
    bool comPortAccepted() const { return m_comPortAccepted; }

private:
    enum class State { Data, Command, Option, Sub, SubCommand };
    void answer(std::uint8_t command, std::uint8_t option, std::vector<std::uint8_t>& replies);

    State m_state = State::Data;
    std::uint8_t m_command = 0;
    bool m_comPortAnswered = false;
    bool m_comPortAccepted = false;
    // Which options are on, the server's [0] and ours [1]: a request for the
    // state an option is in already is an answer, and answers get none.
    bool m_on[2][256] = {};
};
