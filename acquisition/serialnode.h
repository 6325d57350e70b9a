#pragma once
// Which paths may be opened as a serial port. Opening a device node can have
// effects of its own (a watchdog arms, a console's input is taken, /dev/ptmx
// makes a new terminal), so a path is looked at before it is opened.
#include <sys/types.h>

#include <string>

// 0 when path leads (through links) to a serial port: a character device that
// the tty layer registered for hardware (sysfs has a device behind it), or a
// pseudo-terminal's slave. ENOTTY for anything else; the error of stat() when
// the path cannot be looked at. node receives the device number.
int checkSerialNode(const std::string& path, dev_t& node);
