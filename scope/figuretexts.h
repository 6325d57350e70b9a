#pragma once
// The measurement list's words: each figure's name, and a value as text in
// the unit it reads well in. Levels in volts; with the sample rate known,
// times in s, ms or µs and the frequency in Hz, without it in samples and per
// sample; the duty cycle in per cent. "–" where there is no value. Numbers
// use "." and four significant digits.
#include "scope/fullscale.h"
#include "scope/waveformfigures.h"

#include <QString>

// A sweep's figures in the units they are kept in: with the rate of their
// moment, times in seconds and the frequency in Hz; without one, as measured.
FigureValues figuresInUnits(FigureValues values, std::optional<double> samplesPerSecond);
// The shortest time a sweep resolves: two sample intervals, in seconds where
// timed, else in samples.
double timeResolution(std::optional<double> samplesPerSecond);
bool isTimeFigure(Figure figure);
// Whether value, of figure, is a time shorter than the sampling resolves. A
// delay is interpolated between samples, and 0 between equal signals: it
// never is.
bool belowResolution(Figure figure, double value, double resolution);

QString figureName(Figure figure);
// A level, kept in bits and read in volts.
bool isLevelFigure(Figure figure);
// The unit a figure's value is kept in (timed: seconds and Hz), a level's in
// volts: "V", "s", "Samples", "Hz", "/Sample", "%" or "°".
QString figureUnit(Figure figure, bool timed);
// A value in its figure's unit (timed: seconds and Hz). A time below
// resolution reads "< " and the resolution: the sampling cannot tell it.
QString figureText(
    Figure figure, const std::optional<double>& value, bool timed, double resolution, const VoltScale& scale);
