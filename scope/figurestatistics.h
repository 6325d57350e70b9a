#pragma once
// Each figure's statistics over a run of sweeps: the latest value, mean, min,
// max, standard deviation and count, as a bench scope lists them. Sweeps
// during which the driver lost bytes are left out and counted.
#include "scope/waveformfigures.h"

#include <cstdint>

struct RunningFigure {
    std::optional<double> current; // of the latest sweep counted; empty when it gave none
    std::uint64_t count = 0;
    double mean = 0;
    double min = 0;
    double max = 0;
    // The population's standard deviation; 0 below two values.
    double sigma() const;

    void add(const std::optional<double>& value);

private:
    double m_squares = 0; // Welford's sum of squared deviations
};

class FigureStatistics {
public:
    void add(const FigureValues& values, bool lossy);
    // A sweep looked back at: the latest values only, nothing counted.
    void setCurrent(const FigureValues& values);
    void reset();

    const RunningFigure& operator[](Figure figure) const { return m_figures[std::size_t(figure)]; }
    std::uint64_t sweeps() const { return m_sweeps; }
    std::uint64_t lossyLeftOut() const { return m_lossy; }

private:
    std::array<RunningFigure, FigureCount> m_figures {};
    std::uint64_t m_sweeps = 0;
    std::uint64_t m_lossy = 0;
};
