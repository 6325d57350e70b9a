/*
 * Gathers the lowest and highest value from the port's float packets and turns them into span
 * signals on a timer. Each look() empties the extremes, so a signal rests on the values since the
 * look before. The first look that finds values emits fitted(), later ones widened() if needed;
 * m_span itself changes only through setSpan().
 */
#include "features/connection/followedspan.h"

#include "acquisition/serialport.h"
#include "base/streamformat.h"

#include <algorithm>

FollowedSpan::FollowedSpan(QObject* parent, SerialPort& port)
    : QObject(parent)
{
    m_timer.setInterval(LookMs);
    connect(&m_timer, &QTimer::timeout, this, &FollowedSpan::look);
    listenTo(&port);
}

FollowedSpan::~FollowedSpan()
{
    listenTo(nullptr);
}

void FollowedSpan::forget()
{
    // Reversed infinities mean no values: the first finite value replaces both.
    m_low = std::numeric_limits<double>::infinity();
    m_high = -std::numeric_limits<double>::infinity();
}

void FollowedSpan::setFollowing(bool on)
{
    m_following = on;
    m_fitted = false;
    forget();
    // A closed port needs no looks; connectionChanged() comes through here again and starts the
    // timer once it is open.
    if (on && port()->isOpen())
        m_timer.start();
    else
        m_timer.stop();
}

void FollowedSpan::connectionChanged(bool)
{
    // Another connection may bring another sketch's values.
    setFollowing(m_following);
}

void FollowedSpan::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    const PacketLayout& layout = port()->packetLayout();
    if (!m_following || !layout.isFloat)
        return;
    // Text lines' packets come whole.
    const auto* packets = reinterpret_cast<const char*>(data);
    const std::size_t channels = m_channels > 1 ? 2 : 1;
    for (std::size_t i = 0; i + layout.packetBytes() <= size; i += layout.packetBytes()) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const double value = StreamFormat::valueOf({packets + i, layout.packetBytes()}, channel, layout);
            // With the extreme as first argument, a NaN compares false and leaves it unchanged.
            m_low = std::min(m_low, value);
            m_high = std::max(m_high, value);
        }
    }
}

void FollowedSpan::look()
{
    if (m_low > m_high)
        return;
    const double low = m_low, high = m_high;
    forget();
    if (!m_fitted) {
        m_fitted = true;
        // Values from 1 to 3 give a level of 2.
        emit fitted(spanCovering(low, high), (low + high) / 2);
    } else if (low < m_span.low || high > m_span.high()) {
        // The old span's ends are included: with a span of 0 to 5 and values from 2 to 7, the new
        // one covers 0 to 7.
        emit widened(spanCovering(std::min(low, m_span.low), std::max(high, m_span.high())));
    }
}
