#pragma once
// From a port name ("Com" and the port box's text) to a device path.
// Linux: "COM<N>" (N 1..256, any case) is the path in PELLUMBRA_COM<N> when
// set and not empty, else /dev/ttyS<N-1>; "Com" and an absolute path is that
// path. Windows: "COM<N>" is \\.\COM<N> in the name's own spelling; "Com" and
// "COM<N>" or a \\.\ device path is that device. Both: "Com" and a well-formed
// tcp:// or rfc2217:// address is that address. Anything else names no device.
#include <optional>
#include <string>

std::optional<std::string> devicePathOf(const std::string& portName);

// The port name of the port box's text: "Com" in front of it.
std::string portNameOf(const std::string& boxText);
// The port box's text in a port name: what follows its "Com"; nothing without one.
std::optional<std::string> boxTextOf(const std::string& portName);

// The address of a port on the network that the box's text names, if it does.
std::optional<std::string> networkPathOf(const std::string& portName);

// Whether two paths lead to the same device.
bool sameDevice(const std::string& a, const std::string& b);

// The number N of "COM<N>" (N 1..256, any case, no leading zero), or nothing.
std::optional<int> comNumberOf(const std::string& name);
