#pragma once
// One client's conversation: its bytes in, its answers out, its error queue.
// Lines end in '\n'; the queries of one line are answered on one line, apart
// by ';', in the order asked. Everything it holds is bounded: a line longer
// than MaxLine is dropped (-363), and it takes no more input while MaxLines
// lines wait or its unread answers pass MaxOutput, so that a client that
// floods or never reads waits on its own socket instead of growing memory.
#include "remote/scpicommands.h"

#include <deque>
#include <string>

class ScpiSession {
public:
    static constexpr std::size_t MaxLine = std::size_t(64) * 1024;
    static constexpr std::size_t MaxLines = 64;
    static constexpr std::size_t MaxOutput = std::size_t(4) * 1024 * 1024;

    explicit ScpiSession(ScpiInstrument& instrument);

    void receive(const char* data, std::size_t size);
    // Whether the session takes input now.
    bool wantsInput() const;
    // Runs up to budget message units; true when more could run at once.
    bool work(int budget);
    // Held until the action of its last unit has run from the event loop, or
    // at *OPC? or *WAI until the pending single shot comes.
    bool waiting() const;
    // Whether it has nothing to do: no line, no answer, no wait.
    bool idle() const;
    // The answers to send; the sender erases what went out.
    std::string& output() { return m_output; }

private:
    // Takes the last unit's action once it has run; false while it waits.
    bool actionDone();
    // Ends the line under way and parses the next; false when none waits.
    bool nextLine();

    ScpiCommands m_commands;
    ScpiInstrument& m_instrument;
    ScpiErrorQueue m_errors;
    std::string m_partial; // a line not ended yet
    bool m_discarding = false; // within a line too long, up to its end
    std::deque<std::string> m_lines;
    ScpiMessage m_message; // the line under way
    std::size_t m_next = 0; // its next unit
    bool m_answered = false; // a query of the line has answered
    ScpiActionTicket m_action; // the last unit's, until it has run

    std::string m_output;
};
