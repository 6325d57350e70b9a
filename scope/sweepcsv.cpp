#include "scope/sweepcsv.h"

#include "scope/fullscale.h"

QByteArray sweepCsv(const Sweep& sweep)
{
    QByteArray csv("sample,bit,volt\n");
    for (std::size_t i = 0; i < sweep.samples.size(); ++i) {
        const std::uint8_t bit = sweep.samples[i];
        csv += QByteArray::number(qulonglong(i) + 1) + ',' + QByteArray::number(bit) + ','
            + QByteArray::number(voltsOf(bit), 'f', 3) + '\n';
    }
    return csv;
}
