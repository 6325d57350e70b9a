#pragma once
// A board streaming pairs (sample, filler) into a pseudo-terminal while the
// test's event loop runs.
#include "tools/pty.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The pair at a stream index.
using PairAt = std::function<std::pair<int, int>(int index)>;

// A sine of 125 samples a period, 128 ± 100, with a filler of 0.
std::pair<int, int> sinePair(int index);

// Writes 250 pairs at a time, from index on, handling events between the
// writes, until done() holds or pumpUntil()'s time is up; returns done().
bool streamUntil(Pty& pty, int& index, const PairAt& pairAt, const std::function<bool()>& done);

// Lines of numbers as a sketch prints them: count lines, each the values at
// its index separated by commas and ended by LF.
std::string textLines(int count, const std::function<std::vector<int>(int line)>& valuesAt);
// Writes text as a board prints it, then handles events for a while.
void printText(Pty& pty, const std::string& text, std::chrono::milliseconds pause = std::chrono::milliseconds(20));
