#pragma once
// A spectrum drawn as a bench scope's FFT view: frequency to the right (0 to
// half the sample rate), amplitude up, in dB relative to full scale (0 to
// -100 dB) or linear in volts (0 to half the full scale), the peak marked.
// Each pixel column shows the highest bin it covers, so a narrow peak stays
// visible however many bins there are.
#include "scope/fourier.h"
#include "scope/voltscales.h"

#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

// The frequency axis's ticks at round values (1, 2 or 5 times a power of
// ten) from 0 to half the sample rate, with their labels: Hz (thousands as
// "k") with a rate, cycles per sample without; each tick's place as a share
// of the axis. low and high: the part of the axis shown, in cycles per sample.
std::vector<std::pair<double, QString>> frequencyTicks(
    std::optional<double> samplesPerSecond, double low = 0, double high = 0.5);

class FftView : public QWidget {
    Q_OBJECT
public:
    static constexpr double FloorDecibels = -100;

    // volts: the window's scales; the amplitude axis reads the shown channel's.
    explicit FftView(const VoltScales& volts, QWidget* parent = nullptr);

    // samplesPerSecond labels the axis in Hz; without it, in cycles per sample.
    // spectrum is channel B's where ofB says so, drawn in B's colour; second,
    // where given, is B's beside A's, drawn beneath it.
    void show(const Spectrum& spectrum, std::optional<double> samplesPerSecond, bool ofB = false,
        const std::optional<Spectrum>& second = std::nullopt);
    void setDecibels(bool on);
    bool decibels() const { return m_decibels; }

    // The frequencies shown, in cycles per sample: 0 to 0.5 unless zoomed.
    // The wheel zooms about the pointer, a left drag pans, a double click
    // shows everything again.
    static constexpr double MinSpan = 1.0 / 4096;
    double low() const { return m_low; }
    double high() const { return m_high; }
    bool zoomed() const { return m_low > 0 || m_high < 0.5; }
    // factor below 1 narrows the view, keeping cycles where it is.
    void zoomAt(double cycles, double factor);
    void pan(double cycles);
    void resetZoom();
    // The plot's area inside the widget, for tests.
    QRect plotRect() const;
    // What the pointer at a point of the plot reads: the column's frequency
    // and its trace's level, "123.4 Hz · -42.1 dB"; empty outside the plot.
    QString readoutAt(QPoint at) const;
    // A frequency in cycles per sample as the axis reads it ("100.0 Hz", or
    // "0.0200 /Sample" without a rate), and an amplitude in bits as the
    // amplitude axis does ("-6.0 dB" or "1.950 V").
    QString frequencyText(double cycles) const;
    QString levelText(double amplitude) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

signals:
    void zoomChanged();

private:
    double heightOf(double amplitude) const; // 0 at the bottom, 1 at the top
    void setRange(double low, double span);
    double cyclesAt(int x) const; // the frequency at a pixel column
    // The highest bin of spectrum a pixel column of the plot covers, as drawn.
    double columnPeak(const Spectrum& spectrum, int column, int columns) const;
    // spectrum's trace across plot.
    QPainterPath tracePath(const Spectrum& spectrum, const QRect& plot) const;
    // The label at fraction of the amplitude's range.
    QString amplitudeLabel(double fraction) const;
    const VoltScale& scale() const { return m_volts.of(m_ofB ? Channel::B : Channel::A); }

    const VoltScales& m_volts;
    Spectrum m_spectrum;
    bool m_ofB = false;
    std::optional<Spectrum> m_second;
    std::optional<double> m_rate;
    bool m_decibels = true;
    double m_low = 0;
    double m_high = 0.5;
    std::optional<int> m_dragFrom; // where a left drag was last
};
