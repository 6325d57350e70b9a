#include "scope/sweepcsv.h"

#include "scope/fullscale.h"

QByteArray sweepCsv(const Sweep& sweep, const VoltScale& scale, std::optional<double> samplesPerSecond)
{
    const bool timed = samplesPerSecond && *samplesPerSecond > 0;
    QByteArray csv(timed ? "sample,bit,volt,time_s\n" : "sample,bit,volt\n");
    const auto size = std::int64_t(sweep.samples.size());
    const double zero = sweep.timeZero();
    for (std::int64_t i = 0; i < size; ++i) {
        const std::uint8_t bit = sweep.samples[std::size_t(i)];
        csv += QByteArray::number(qlonglong(i) + 1) + ',' + QByteArray::number(bit) + ','
            + QByteArray::number(scale.voltsOf(bit), 'f', 3);
        if (timed)
            csv += ',' + QByteArray::number((double(sweep.firstPosition + i) - zero) / *samplesPerSecond, 'g', 9);
        csv += '\n';
    }
    return csv;
}
