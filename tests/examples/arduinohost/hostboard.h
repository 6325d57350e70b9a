#pragma once
// What a sketch's test sets and reads of the host board.
#include <cstdint>
#include <functional>
#include <vector>

namespace HostBoard {
// The bytes the sketch has written to Serial so far.
std::vector<std::uint8_t>& written();
// What analogRead(pin) returns at each call.
extern std::function<int(std::uint8_t pin)> reading;
// The time micros() returns.
extern unsigned long now;
}
