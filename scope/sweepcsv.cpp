/*
 * Writes a sweep as comma-separated text and reads two things back from such text: the sample rate
 * and the values of the bit column. The writer settles once which optional columns exist, and the
 * header and each row follow the same flags in the same order. The readers look columns up by name
 * in the first line, so their order is free there. Missing data gives no rate, but an exception
 * when bits are read.
 */
#include "scope/sweepcsv.h"

#include "base/exception.h"

#include <QCoreApplication>
#include <QList>

#include <cmath>

QByteArray sweepCsv(
    const Sweep& sweep, const VoltScales& scales, std::optional<double> samplesPerSecond, const MathChoice& math)
{
    const VoltScale& scale = scales.a();
    // Indexed by sample below, so it is either empty or holds a value for each of A's samples. Its
    // volts are on A's scale.
    const std::vector<double> mathColumn = mathValues(sweep, math, scales.bInA(), samplesPerSecond);
    const bool timed = samplesPerSecond && *samplesPerSecond > 0;
    const bool two = sweep.hasB();
    QByteArray csv("sample,bit,volt");
    csv += timed ? ",time_s" : "";
    csv += two ? ",bit_b,volt_b" : "";
    csv += mathColumn.empty() ? "" : ",bit_math,volt_math";
    // Finer values count only with one for each sample; a sweep that is no mean gets no such
    // column.
    const bool fine = sweep.fine.size() == sweep.samples.size() && !sweep.fine.empty();
    const bool fineB = two && sweep.fineB.size() == sweep.samplesB.size();
    csv += fine ? ",bit_fine" : "";
    csv += fine && fineB ? ",bit_b_fine" : "";
    // The channels beyond B that a frame or text lines brought, C on.
    for (std::size_t channel = 0; channel < sweep.more.size(); ++channel)
        csv += QByteArray(",bit_") + char('c' + channel);
    csv += '\n';
    const auto size = std::int64_t(sweep.samples.size());
    for (std::int64_t i = 0; i < size; ++i) {
        const Sample bit = sweep.samples[std::size_t(i)];
        // The position on the axis, not the row's index: a sweep that starts at 300 has 300 in its
        // first row. The g format leaves whole counts without decimals.
        csv += QByteArray::number(qlonglong(sweep.firstPosition) + i) + ',' + QByteArray::number(bit, 'g', 9) + ','
            + QByteArray::number(scale.voltsOf(bit), 'f', 3);
        if (timed)
            csv += ','
                + QByteArray::number(sweep.secondsAt(double(sweep.firstPosition + i), *samplesPerSecond), 'g', 9);
        if (two) {
            const Sample b = sweep.samplesB[std::size_t(i)];
            csv += ',' + QByteArray::number(b, 'g', 9) + ',' + QByteArray::number(scales.b().voltsOf(b), 'f', 3);
        }
        if (!mathColumn.empty()) {
            const double value = mathColumn[std::size_t(i)];
            csv += ',' + QByteArray::number(value, 'g', 10) + ',' + QByteArray::number(scale.voltsOf(value), 'f', 3);
        }
        if (fine)
            csv += ',' + QByteArray::number(sweep.fine[std::size_t(i)], 'g', 7);
        if (fine && fineB)
            csv += ',' + QByteArray::number(sweep.fineB[std::size_t(i)], 'g', 7);
        // at() throws if one of these channels is shorter than A.
        for (const std::vector<Sample>& channel : sweep.more)
            csv += ',' + QByteArray::number(channel.at(std::size_t(i)), 'g', 9);
        csv += '\n';
    }
    return csv;
}

std::optional<double> sweepCsvRate(const QByteArray& csv)
{
    // The header, the first row and the last: the samples between them over their time apart.
    const QByteArray text = csv.trimmed();
    const qsizetype headerEnd = text.indexOf('\n');
    // Trimming took off the final line end, so this finds the last row and not an empty one. With
    // a single row it equals headerEnd + 1, and there is no span to measure.
    const qsizetype lastStart = text.lastIndexOf('\n') + 1;
    if (headerEnd < 0 || lastStart <= headerEnd + 1)
        return std::nullopt;
    const QList<QByteArray> header = text.left(headerEnd).trimmed().split(',');
    const QList<QByteArray> first
        = text.mid(headerEnd + 1, text.indexOf('\n', headerEnd + 1) - headerEnd - 1).split(',');
    const QList<QByteArray> last = text.mid(lastStart).split(',');
    const auto number = [&header](const QList<QByteArray>& row, const char* column) {
        bool ok = false;
        // A column the header lacks has index -1, for which value() gives an empty text; that
        // fails to convert, as does a row that is too short.
        const double value = row.value(header.indexOf(column)).trimmed().toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    };
    const std::optional<double> t0 = number(first, "time_s"), t1 = number(last, "time_s");
    const std::optional<double> n0 = number(first, "sample"), n1 = number(last, "sample");
    if (!t0 || !t1 || !n0 || !n1)
        return std::nullopt;
    // Positions 0 to 499 over -0.05 to 0.449 s give 499 / 0.499 = 1000. Equal times divide by zero
    // and falling ones give a negative rate; the check below turns both into none.
    const double rate = (*n1 - *n0) / (*t1 - *t0);
    return std::isfinite(rate) && rate > 0 ? std::optional(rate) : std::nullopt;
}

std::vector<Sample> sweepCsvBits(const QByteArray& csv, std::size_t limit)
{
    const QList<QByteArray> lines = csv.split('\n');
    const qsizetype column = lines.value(0).trimmed().split(',').indexOf("bit");
    if (column < 0)
        throw Exception(
            QCoreApplication::translate("SweepCsv", "Die erste Zeile nennt keine Spalte „bit“.").toStdString());
    std::vector<Sample> samples;
    for (qsizetype i = 1; i < lines.size() && samples.size() < limit; ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        bool ok = false;
        // A row without this column reads as empty and is refused. The range test is negated so
        // that a NaN, which converts but fails each comparison, is refused too.
        const double bit = line.split(',').value(column).toDouble(&ok);
        // A byte's counts, or a 16-bit word's, signed or not, or a text line's
        // value between them.
        if (!ok || !(bit >= -32768 && bit <= 65535))
            throw Exception(QCoreApplication::translate("SweepCsv",
                "Zeile %1 hat in der Spalte „bit“ keinen Wert von -32768 "
                "bis 65535.")
                                .arg(qlonglong(i) + 1)
                                .toStdString());
        samples.push_back(Sample(bit));
    }
    return samples;
}
