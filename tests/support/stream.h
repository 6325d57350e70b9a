#pragma once
// A board streaming pairs (sample, filler) into a pseudo-terminal while the
// test's event loop runs.
#include "tools/pty.h"

#include <functional>
#include <utility>

// The pair at a stream index.
using PairAt = std::function<std::pair<int, int>(int index)>;

// A sine of 125 samples a period, 128 ± 100, with a filler of 0.
std::pair<int, int> sinePair(int index);

// Writes 250 pairs at a time, from index on, handling events between the
// writes, until done() holds or pumpUntil()'s time is up; returns done().
bool streamUntil(Pty& pty, int& index, const PairAt& pairAt, const std::function<bool()>& done);
