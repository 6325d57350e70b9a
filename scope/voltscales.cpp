#include "scope/voltscales.h"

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
    for (VoltScale* scale : {&m_a, &m_b}) {
        scale->setCounts(span.counts);
        scale->setOwnUnit(ownUnit);
    }
}
