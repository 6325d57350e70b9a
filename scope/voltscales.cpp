/*
 * Holds B's scale as a copy of A's until B gets its own reference, while span and unit go to both
 * alike.
 */
#include "scope/voltscales.h"

#include <algorithm>

void VoltScales::setA(double volts)
{
    m_a.setReferenceVolts(volts);
    if (!m_ownB)
        m_b = m_a;
}

void VoltScales::setB(std::optional<double> volts)
{
    m_ownB = volts.has_value();
    if (volts)
        m_b.setReferenceVolts(*volts);
    else
        m_b = m_a;
}

void VoltScales::setSpan(const SampleSpan& span, bool ownUnit)
{
    m_span = span;
    // B is set directly, as one with its own reference is not copied from A.
    for (VoltScale* scale : {&m_a, &m_b}) {
        scale->setCounts(span.counts);
        scale->setOwnUnit(ownUnit);
    }
}

std::vector<QString> VoltScales::defaultNames()
{
    std::vector<QString> names;
    for (std::size_t channel = 0; channel < MaxNamed; ++channel)
        names.push_back(defaultChannelName(channel));
    return names;
}

void VoltScales::setNames(const std::vector<QString>& names)
{
    // A name not given is the channel's own letter.
    m_names = defaultNames();
    // Names past MaxNamed are dropped: of ten the last two go, while three given leave D to H.
    std::copy_n(names.begin(), std::min(names.size(), m_names.size()), m_names.begin());
}
