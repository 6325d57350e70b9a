#pragma once
// What a device is, independent of the node it has now: for a USB serial
// adapter its vendor, product, serial number and USB port path as sysfs tells
// them; for a port on the network its address. Empty for a device the system
// knows no more of than its name (a pseudo-terminal, a built-in UART): a name
// that another device may take next.
#include <string>

// sysRoot is where sysfs is mounted (tests put a made one in).
std::string deviceIdentityOf(const std::string& path, const std::string& sysRoot = "/sys");
