#pragma once
// What the scheduler has counted of other processes, for the benches that
// meter the X server and programs of their own from outside.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The processes of these names (their comm: "Xvfb", "Xorg") now.
std::vector<pid_t> processesNamed(const std::vector<std::string>& names);
// The nanoseconds every thread of a process has spent on a core so far; 0 once
// it has gone. Threads that ended before are not counted.
std::uint64_t threadNanoseconds(pid_t pid);
