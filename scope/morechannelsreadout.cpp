/*
 * Builds one line of text from the measurements of a sweep's further channels, and keeps it until
 * the sweep's number, the names or the rate change.
 */
#include "scope/morechannelsreadout.h"

#include "scope/statustexts.h"
#include "scope/sweepmeasurement.h"

#include <QStringList>

// The reference is to the kept text, which a later call may overwrite.
const QString& MoreChannelsReadout::textOf(
    const Sweep& sweep, const std::vector<QString>& names, const VoltScale& scale, std::optional<double> rate)
{
    if (m_number == sweep.number && names == m_names && rate == m_rate)
        return m_text;
    m_number = sweep.number;
    m_names = names;
    m_rate = rate;
    QStringList parts;
    // Names 0 and 1 belong to A and B; a channel without a name is left out.
    for (std::size_t channel = 0; channel < sweep.more.size() && 2 + channel < names.size(); ++channel) {
        const std::vector<Sample>& samples = sweep.more[channel];
        const QString part = channelFieldText(
            names[2 + channel], measureValues(std::vector<double>(samples.begin(), samples.end())), scale, rate);
        if (!part.isEmpty())
            parts << part;
    }
    m_text = parts.join(QStringLiteral("  \u00B7  "));
    return m_text;
}
