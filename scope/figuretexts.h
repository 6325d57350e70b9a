#pragma once
// The measurement list's words: each figure's name, and a value as text in
// the unit it reads well in. Levels in volts; with the sample rate known,
// times in s, ms or µs and the frequency in Hz, without it in samples and per
// sample; the duty cycle in per cent. "–" where there is no value. Numbers
// use "." and four significant digits.
#include "scope/waveformfigures.h"

#include <QString>

QString figureName(Figure figure);
QString figureText(Figure figure, const std::optional<double>& value, std::optional<double> samplesPerSecond);
