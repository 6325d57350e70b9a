#pragma once
// The status line's readout of the channels beyond A and B that a frame or
// text lines bring: each one's Vpp, mean and frequency in short, as B's field has them,
// one after the other. Measured once a sweep shown.
#include "scope/fullscale.h"
#include "scope/sweep.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class MoreChannelsReadout {
public:
    // names: every channel's, A's first; rate: the sweep's samples a second.
    const QString& textOf(
        const Sweep& sweep, const std::vector<QString>& names, const VoltScale& scale, std::optional<double> rate);

private:
    std::optional<std::uint64_t> m_number; // the sweep measured last
    std::vector<QString> m_names;
    std::optional<double> m_rate;
    QString m_text;
};
