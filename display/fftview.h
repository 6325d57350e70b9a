#pragma once
// A spectrum drawn as a bench scope's FFT view: frequency to the right (0 to
// half the sample rate), amplitude up, in dB relative to full scale (0 to
// -100 dB) or linear in volts (0 to half the full scale), the peak marked.
// Each pixel column shows the highest bin it covers, so a narrow peak stays
// visible however many bins there are.
#include "scope/fourier.h"
#include "scope/fullscale.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

// The frequency axis's ticks at round values (1, 2 or 5 times a power of
// ten) from 0 to half the sample rate, with their labels: Hz (thousands as
// "k") with a rate, cycles per sample without; each tick's place as a share
// of the axis.
std::vector<std::pair<double, QString>> frequencyTicks(std::optional<double> samplesPerSecond);

class FftView : public QWidget {
    Q_OBJECT
public:
    static constexpr double FloorDecibels = -100;

    // volts: the scale of the channel shown, which the amplitude axis reads.
    explicit FftView(const VoltScale& volts, QWidget* parent = nullptr);

    // samplesPerSecond labels the axis in Hz; without it, in cycles per sample.
    void show(const Spectrum& spectrum, std::optional<double> samplesPerSecond);
    void setDecibels(bool on);
    bool decibels() const { return m_decibels; }
    // The plot's area inside the widget, for tests.
    QRect plotRect() const;
    // What the pointer at a point of the plot reads: the column's frequency
    // and its trace's level, "123.4 Hz · -42.1 dB"; empty outside the plot.
    QString readoutAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    double heightOf(double amplitude) const; // 0 at the bottom, 1 at the top
    // The highest bin a pixel column of the plot covers, as drawn.
    double columnPeak(int column, int columns) const;
    // The label at fraction of the amplitude's range.
    QString amplitudeLabel(double fraction) const;

    const VoltScale& m_volts;
    Spectrum m_spectrum;
    std::optional<double> m_rate;
    bool m_decibels = true;
};
