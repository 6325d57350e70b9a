/*
 * Follows two things text lines bring: the range of their values and the names of their channels.
 * The port's packets update each channel's extremes, and a timer looks at these and at the port's
 * labels, emitting a signal only where something has to change. Following anew clears the extremes
 * and the fitted mark, so the next values are fitted afresh instead of widening the span.
 */
#include "features/connection/textlinesfollower.h"

#include "acquisition/serialport.h"
#include "base/streamformat.h"
#include "base/wireformat.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// A channel beyond the labels, or with an empty one, gets its default name.
QString nameOfLabel(const std::vector<std::string>& labels, std::size_t channel)
{
    if (channel >= labels.size() || labels[channel].empty())
        return defaultChannelName(channel);
    QString name = QString::fromUtf8(labels[channel].data(), qsizetype(labels[channel].size()));
    // Replaced one for one, so a tab in "te\tmp" gives "te?mp".
    for (QChar& c : name)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return name;
}
}

TextLinesFollower::TextLinesFollower(QObject* parent, SerialPort& port, const VoltScales& volts)
    : QObject(parent),
      m_volts(volts)
{
    // The arrays start zeroed, which would count as a value of 0 in every channel; this marks them
    // empty.
    forgetValues();
    // Fills a name for every possible channel before any line comes; nameOf() and lookAtNames()
    // rely on that fixed length.
    for (std::size_t channel = 0; channel < std::size_t(WireFormats::MaxChannels); ++channel)
        m_names.push_back(nameOfLabel({}, channel));
    m_timer.setInterval(LookMs);
    connect(&m_timer, &QTimer::timeout, this, &TextLinesFollower::look);
    listenTo(&port);
}

TextLinesFollower::~TextLinesFollower()
{
    listenTo(nullptr);
}

void TextLinesFollower::forgetValues()
{
    m_low.fill(std::numeric_limits<double>::infinity());
    m_high.fill(-std::numeric_limits<double>::infinity());
}

void TextLinesFollower::setFollowing(bool on)
{
    m_following = on;
    m_fitted = false;
    forgetValues();
    if (on && port()->isOpen())
        m_timer.start();
    else
        m_timer.stop();
    // Names are brought up to date at once, also when following ends and the timer no longer
    // looks.
    lookAtNames();
}

void TextLinesFollower::connectionChanged(bool)
{
    // Another connection may bring another sketch's values.
    setFollowing(m_following);
}

void TextLinesFollower::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    const PacketLayout& layout = port()->packetLayout();
    if (!m_following || !layout.isFloat)
        return;
    // Text lines' packets come whole.
    const auto* packets = reinterpret_cast<const char*>(data);
    // With two channels every one a line brings is drawn, in the same span.
    const std::size_t channels = m_channels > 1 ? std::min(layout.channels, m_low.size()) : 1;
    for (std::size_t i = 0; i + layout.packetBytes() <= size; i += layout.packetBytes()) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const double value = StreamFormat::valueOf({packets + i, layout.packetBytes()}, channel, layout);
            m_low[channel] = std::min(m_low[channel], value);
            m_high[channel] = std::max(m_high[channel], value);
        }
    }
}

void TextLinesFollower::look()
{
    lookAtSpan();
    lookAtNames();
}

void TextLinesFollower::lookAtSpan()
{
    // Empty channels hold infinities and so don't affect the result; low stays above high only
    // when no channel has a value.
    const double low = *std::min_element(m_low.begin(), m_low.end());
    const double high = *std::max_element(m_high.begin(), m_high.end());
    if (low > high)
        return;
    // A channel with no values yet has the others'.
    ChannelExtremes extremes {};
    // If A brought 1 to 3, B 10 to 20 and C nothing, C is given 1 to 20.
    for (std::size_t channel = 0; channel < extremes.size(); ++channel)
        extremes[channel]
            = m_low[channel] <= m_high[channel] ? Extremes {m_low[channel], m_high[channel]} : Extremes {low, high};
    // Emptied only after the extremes are copied, so the next look starts with new values.
    forgetValues();
    if (!m_fitted) {
        m_fitted = true;
        emit fitted(spanCovering(low, high), extremes);
    } else if (const SampleSpan& span = m_volts.span(); low < span.low || high > span.high()) {
        emit widened(spanCovering(std::min(low, span.low), std::max(high, span.high())));
    }
}

void TextLinesFollower::lookAtNames()
{
    const std::vector<std::string> labels = port()->channelLabels();
    std::vector<QString> names;
    for (std::size_t channel = 0; channel < m_names.size(); ++channel)
        names.push_back(nameOfLabel(labels, channel));
    // The count is compared too: a second channel without a label keeps its default name "B", yet
    // the number of channels brought has grown.
    if (names == m_names && labels.size() == m_brought)
        return;
    m_names = names;
    m_brought = labels.size();
    emit namesChanged();
}
