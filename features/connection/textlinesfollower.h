#pragma once
// What text lines bring that no format fixes, followed while they are
// chosen. The span of their values: fitted to the values of the first
// quarter second after the format is chosen or the port opens (where the
// trigger level lies outside its source's values, it goes to their middle,
// so that a sweep comes), and widened, never narrowed, when values leave
// it, as a maker's plotter
// follows what the sketch prints. And the channels the lines bring, with
// their names: "A", "B", "C" …, or the labels the lines give them
// (temp:21.5,light:300); a label is the board's text, so what cannot be
// shown of it (a control byte) is shown as "?".
#include "acquisition/portlistener.h"
#include "base/wireformat.h"
#include "scope/fullscale.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <limits>
#include <vector>

class TextLinesFollower : public QObject, public PortListener {
    Q_OBJECT
public:
    // Looks at the values and the labels this often.
    static constexpr int LookMs = 250;

    // volts: the window's, whose span the values are drawn in now.
    TextLinesFollower(QObject* parent, SerialPort& port, const VoltScales& volts);
    ~TextLinesFollower() override;

    // Follows the values from now (fitting anew), or no longer: text lines
    // are chosen or not. The names are looked at again.
    void setFollowing(bool on);
    // The channels shown: a second channel's values count only when it is.
    void setChannels(int channels) { m_channels = channels; }
    const QString& nameOf(Channel channel) const { return m_names[channel == Channel::B ? 1 : 0]; }
    // Every channel's name, A's first.
    const std::vector<QString>& names() const { return m_names; }
    // The channels the lines have brought so far: 0 before the first line.
    std::size_t brought() const { return m_brought; }

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    void connectionChanged(bool open) override;

    // The lowest and highest value a channel brought.
    struct Extremes {
        double low, high;
        double middle() const { return (low + high) / 2; }
        bool holds(double value) const { return value >= low && value <= high; }
    };
    using ChannelExtremes = std::array<Extremes, WireFormats::MaxChannels>;

signals:
    // The first values' span, and each channel's extremes (A's, B's, …).
    void fitted(const SampleSpan& span, const TextLinesFollower::ChannelExtremes& extremes);
    // Values left the span: the span that holds it and them.
    void widened(const SampleSpan& span);
    // The names or the channels brought changed.
    void namesChanged();

private:
    void look();
    void lookAtSpan();
    void lookAtNames();
    void forgetValues();

    QTimer m_timer;
    const VoltScales& m_volts;
    bool m_following = false;
    bool m_fitted = false;
    int m_channels = 1;
    // The extremes of each channel's values since the last look; low above
    // high: none.
    std::array<double, WireFormats::MaxChannels> m_low {};
    std::array<double, WireFormats::MaxChannels> m_high {};
    std::vector<QString> m_names;
    std::size_t m_brought = 0;
};
