#include "scope/sweepcsv.h"

QByteArray sweepCsv(
    const Sweep& sweep, const VoltScales& scales, std::optional<double> samplesPerSecond, MathOperation math)
{
    const VoltScale& scale = scales.a();
    const std::vector<double> mathColumn = mathValues(sweep, math, scales.bInA());
    const bool timed = samplesPerSecond && *samplesPerSecond > 0;
    const bool two = sweep.hasB();
    QByteArray csv("sample,bit,volt");
    csv += timed ? ",time_s" : "";
    csv += two ? ",bit_b,volt_b" : "";
    csv += mathColumn.empty() ? "\n" : ",bit_math,volt_math\n";
    const auto size = std::int64_t(sweep.samples.size());
    const double zero = sweep.timeZero();
    for (std::int64_t i = 0; i < size; ++i) {
        const std::uint8_t bit = sweep.samples[std::size_t(i)];
        csv += QByteArray::number(qlonglong(i) + 1) + ',' + QByteArray::number(bit) + ','
            + QByteArray::number(scale.voltsOf(bit), 'f', 3);
        if (timed)
            csv += ',' + QByteArray::number((double(sweep.firstPosition + i) - zero) / *samplesPerSecond, 'g', 9);
        if (two) {
            const std::uint8_t b = sweep.samplesB[std::size_t(i)];
            csv += ',' + QByteArray::number(b) + ',' + QByteArray::number(scales.b().voltsOf(b), 'f', 3);
        }
        if (!mathColumn.empty()) {
            const double value = mathColumn[std::size_t(i)];
            csv += ',' + QByteArray::number(value, 'g', 10) + ',' + QByteArray::number(scale.voltsOf(value), 'f', 3);
        }
        csv += '\n';
    }
    return csv;
}
