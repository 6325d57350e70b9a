#pragma once
// The span of text lines' values, which no format fixes: fitted to the
// values of the first quarter second after the format is chosen or the port
// opens, with the trigger level at their middle so that a sweep comes, and
// widened, never narrowed, when values leave it, as a maker's plotter
// follows what the sketch prints. Only while text lines are chosen.
#include "acquisition/portlistener.h"
#include "scope/fullscale.h"

#include <QObject>
#include <QTimer>

#include <limits>

class FollowedSpan : public QObject, public PortListener {
    Q_OBJECT
public:
    // Looks at the values this often.
    static constexpr int LookMs = 250;

    FollowedSpan(QObject* parent, SerialPort& port);
    ~FollowedSpan() override;

    // Follows the values from now (fitting anew), or no longer.
    void setFollowing(bool on);
    bool following() const { return m_following; }
    // The channels shown: a second channel's values count only when it is.
    void setChannels(int channels) { m_channels = channels; }
    // The span the values are drawn in now.
    void setSpan(const SampleSpan& span) { m_span = span; }

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    void connectionChanged(bool open) override;

signals:
    // The first values' span, and the level at their middle.
    void fitted(const SampleSpan& span, double level);
    // Values left the span: the span that holds it and them.
    void widened(const SampleSpan& span);

private:
    void look();
    void forget();

    QTimer m_timer;
    SampleSpan m_span;
    bool m_following = false;
    bool m_fitted = false;
    int m_channels = 1;
    // The extremes of the values since the last look; low above high: none.
    double m_low = std::numeric_limits<double>::infinity();
    double m_high = -std::numeric_limits<double>::infinity();
};
