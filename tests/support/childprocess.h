#pragma once
// A program run as a child process with its output piped: the signal
// generator for the tests and the throughput bench. And the CPU time this
// process has used and the memory it holds, for tests and benches that
// measure them.
#include <sched.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts program with args, on cores when given; a failed start shows as
    // an exit code of 127.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
        const std::optional<cpu_set_t>& cores = std::nullopt);
    // Ends a child still running with SIGTERM and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Its standard output up to the next line end, or all of it.
    std::string readOutput(bool lineOnly) { return drain(m_out, lineOnly); }
    std::string readErrors() { return drain(m_err, false); }
    // Waits for it to end: its exit code, or minus the signal that ended it.
    int exitCode();

private:
    static std::string drain(int fd, bool lineOnly);

    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    std::optional<int> m_exitCode;
};

// User and system CPU seconds of this process so far.
double cpuSeconds();
// The memory this process holds, in bytes.
std::size_t residentBytes();
