/*
 * Cuts one client's bytes into lines, runs their units within a budget and gathers the answers in
 * m_output. receive() fills m_lines; work() parses one line at a time into m_message and steps
 * m_next through its units. A unit that hands back an action stops the stepping until that action
 * is done, so units run strictly in order.
 */
#include "remote/scpisession.h"

#include <cstring>

ScpiSession::ScpiSession(ScpiInstrument& instrument)
    : m_commands(instrument),
      m_instrument(instrument)
{
}

void ScpiSession::receive(const char* data, std::size_t size)
{
    while (size > 0) {
        const auto* end = static_cast<const char*>(std::memchr(data, '\n', size));
        const std::size_t part = end ? std::size_t(end - data) : size;
        if (!m_discarding) {
            // Checked before appending, so m_partial never exceeds MaxLine. The error is pushed
            // once per line, since m_discarding skips the rest up to its newline.
            if (m_partial.size() + part > MaxLine) {
                m_errors.push(ScpiError::InputBufferOverrun);
                m_partial.clear();
                m_discarding = true;
            } else {
                m_partial.append(data, part);
            }
        }
        if (!end)
            return;
        if (!m_discarding)
            m_lines.push_back(std::move(m_partial));
        // A moved-from string's content is unspecified, hence the clear.
        m_partial.clear();
        m_discarding = false;
        data += part + 1;
        size -= part + 1;
    }
}

bool ScpiSession::wantsInput() const
{
    return m_lines.size() < MaxLines && m_output.size() < MaxOutput;
}

bool ScpiSession::waiting() const
{
    if (m_action && !m_action->done)
        return true;
    return m_next < m_message.units.size() && ScpiCommands::waits(m_message.units[m_next]) && m_instrument.pending();
}

bool ScpiSession::idle() const
{
    return m_lines.empty() && m_partial.empty() && m_next == m_message.units.size() && !m_action && m_output.empty();
}

bool ScpiSession::actionDone()
{
    if (!m_action)
        return true;
    if (!m_action->done)
        return false;
    if (m_action->error)
        m_errors.push(m_action->error, m_action->detail);
    m_action.reset();
    return true;
}

bool ScpiSession::nextLine()
{
    // The newline is added when work() moves on, after the last unit's action is done.
    if (m_answered)
        m_output += '\n';
    m_answered = false;
    m_next = 0;
    m_message = {};
    if (m_lines.empty())
        return false;
    m_message = parseScpiMessage(m_lines.front());
    m_lines.pop_front();
    if (m_message.error)
        m_errors.push(m_message.error);
    return true;
}

bool ScpiSession::work(int budget)
{
    // Fetching a line costs a step too: a line of three units takes four, and a flood of empty
    // lines still ends the turn.
    for (; budget > 0; --budget) {
        // Answers go out as they come, so one line of many large queries
        // holds no more than MaxOutput and one answer.
        if (m_output.size() >= MaxOutput || !actionDone())
            return false;
        if (m_next == m_message.units.size()) {
            if (!nextLine())
                return false;
            continue;
        }
        if (waiting())
            return false;
        const ScpiUnit& unit = m_message.units[m_next++];
        const std::size_t before = m_output.size();
        if (m_answered)
            m_output += ';';
        m_action = m_commands.run(unit, m_errors, m_output);
        // Growth by the separator alone means no answer: from 10 bytes, size 11 after ';' goes
        // back to 10.
        if (m_output.size() == before + (m_answered ? 1 : 0))
            m_output.resize(before); // no answer: no separator either
        else
            m_answered = true;
    }
    return true;
}
