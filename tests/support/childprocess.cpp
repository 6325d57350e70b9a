/*
 * Runs a program as a child whose output and error streams arrive through pipes, and reads the
 * calling process's own CPU time and memory. The constructor forks and keeps the read ends,
 * drain() reads from a descriptor, and exitCode() waits for the end and remembers the result,
 * which also tells the destructor that nothing is left to stop. Drain a talkative child before
 * asking for its exit code: with a full pipe it blocks in its write and the wait does not return.
 */
#include "tests/support/childprocess.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

ChildProcess::ChildProcess(
    const std::string& program, const std::vector<std::string>& args, const std::optional<cpu_set_t>& cores)
{
    int out[2], err[2];
    if (::pipe(out) != 0)
        return;
    if (::pipe(err) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    // Owns the strings that argv points into, so it has to live until execv.
    std::vector<std::string> words {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Set in the child before execv, which keeps the affinity; the parent's own cores stay as
        // they are.
        if (cores)
            ::sched_setaffinity(0, sizeof *cores, &*cores);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    m_out = out[0];
    m_err = err[0];
}

ChildProcess::~ChildProcess()
{
    // Never kill(-1): that would signal every process there is.
    if (m_pid > 0 && !m_exitCode) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_out);
    ::close(m_err);
}

int ChildProcess::exitCode()
{
    if (!m_exitCode) {
        int status = 0;
        if (m_pid <= 0 || ::waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        // An exit with 3 gives 3, an end by SIGKILL gives -9.
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return *m_exitCode;
}

std::string ChildProcess::drain(int fd, bool lineOnly)
{
    std::string text;
    char c;
    // Reads single bytes so that a line read leaves what follows the line break in the pipe for
    // the next call; the break itself is dropped.
    while (fd >= 0 && ::read(fd, &c, 1) == 1 && !(lineOnly && c == '\n'))
        text += c;
    return text;
}

double cpuSeconds()
{
    rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The second number is the resident size in pages, hence the page size below.
    statm >> pages >> resident;
    return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}
