#pragma once
// The window's channels as every figure reads them: each one's name ("A",
// "B", or what the stream calls it) and its volt scale, over the stream's
// span of counts. B's scale follows A's (most boards convert both inputs
// against one reference) until it is given its own.
#include "scope/fullscale.h"
#include "scope/sweep.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// A channel's name until its stream names it: "A", "B", "C" … by its index.
inline QString defaultChannelName(std::size_t index)
{
    return QString(QLatin1Char(char('A' + index)));
}

class VoltScales {
public:
    const VoltScale& of(Channel channel) const { return channel == Channel::B ? m_b : m_a; }
    // By index: B's, or A's, which the channels beside them (C on) have.
    const VoltScale& scaleAt(std::size_t channel) const { return of(abOf(channel)); }
    const QString& nameOf(Channel channel) const { return m_names[channel == Channel::B ? 1 : 0]; }
    // Every channel's name by its index, A's first (MaxNamed of them).
    const QString& nameOf(std::size_t index) const { return m_names.at(index); }
    void setNames(const std::vector<QString>& names);
    const std::vector<QString>& names() const { return m_names; }
    // Channels named: A, B and those beside them.
    static constexpr std::size_t MaxNamed = 8;
    const VoltScale& a() const { return m_a; }
    const VoltScale& b() const { return m_b; }
    // What one bit of B counts in bits of A.
    double bInA() const { return m_b.referenceVolts() / m_a.referenceVolts(); }

    // A's reference, and B's while it follows A.
    void setA(double volts);
    // B's own reference; empty: as A's again.
    void setB(std::optional<double> volts);
    std::optional<double> ownB() const { return m_ownB ? std::optional(m_b.referenceVolts()) : std::nullopt; }

    // The counts the samples span; every channel's full scale. ownUnit:
    // the values are figures of their own (text lines'), not volts.
    const SampleSpan& span() const { return m_span; }
    void setSpan(const SampleSpan& span, bool ownUnit = false);

private:
    SampleSpan m_span;
    VoltScale m_a;
    VoltScale m_b;
    bool m_ownB = false;
    std::vector<QString> m_names = defaultNames();
    static std::vector<QString> defaultNames();
};
