#pragma once
// Which paths may be opened as a serial port. Opening a device node can have
// effects of its own (a watchdog arms, a console's input is taken, /dev/ptmx
// makes a new terminal), so a node is looked at before it is opened.
#include <functional>
#include <string>

// Opens path with flags when it leads (through links) to a serial port: a
// character device that the tty layer registered for hardware (sysfs has a
// device behind it), or a pseudo-terminal's slave. What is checked is what is
// opened: the path is first opened as a bare reference (O_PATH, which runs no
// driver code), that node is checked, and the same node is opened again
// through /proc/self/fd, so a path swapped in between changes nothing.
// Returns 0 and the descriptor in fd; ENOTTY for anything else; the error of
// the failed open otherwise. betweenCheckAndOpen is for tests.
int openSerialNode(const std::string& path, int flags, int& fd, const std::function<void()>& betweenCheckAndOpen = {});
