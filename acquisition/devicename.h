#pragma once
// From a port name to a device path: "COM<N>" (N 1..256, any case) is the path
// in PELLUMBRA_COM<N> when set and not empty, else /dev/ttyS<N-1>; "Com" and an
// absolute path is that path. Anything else names no device.
#include <optional>
#include <string>

std::optional<std::string> devicePathOf(const std::string& portName);

// Whether two paths lead to the same device node.
bool sameDevice(const std::string& a, const std::string& b);
