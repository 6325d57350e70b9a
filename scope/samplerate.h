#pragma once
// The sample rate a time axis is drawn at: the one the user set, or else the
// one measured from the stream, settled so that the axis does not twitch: a
// new measurement counts only when it moves by more than SettleShare.
#include <cmath>
#include <optional>

class SampleRate {
public:
    static constexpr double SettleShare = 0.01;

    // A measurement; true when the rate in use changed by it.
    bool measure(std::optional<double> perSecond)
    {
        if (!perSecond || !(*perSecond > 0))
            return false;
        if (m_measured && std::abs(*perSecond - *m_measured) <= SettleShare * *m_measured)
            return false;
        m_measured = perSecond;
        return !m_set && !m_declared;
    }
    // The board's own pace, or none to use the measured one.
    void set(std::optional<double> perSecond) { m_set = perSecond && *perSecond > 0 ? perSecond : std::nullopt; }
    const std::optional<double>& setRate() const { return m_set; }
    // The rate the stream itself states (a recording's header), which wins
    // over the measured one; none while it states none.
    void declare(std::optional<double> perSecond)
    {
        m_declared = perSecond && *perSecond > 0 ? perSecond : std::nullopt;
    }
    // The rate that no measurement moves: the one set, else the one stated.
    std::optional<double> fixedRate() const { return m_set ? m_set : m_declared; }
    std::optional<double> value() const { return m_set ? m_set : m_declared ? m_declared : m_measured; }

private:
    std::optional<double> m_measured;
    std::optional<double> m_set;
    std::optional<double> m_declared;
};
