/*
 * Reads process facts from Linux's /proc: which processes bear given names, and how long a
 * process's threads have run. Both functions list a folder's numeric entries through one helper,
 * then read a small file for each entry.
 */
#include "bench/procstat.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>

namespace {
// The names in a folder of /proc that are numbers: processes or threads.
std::vector<std::string> numberedEntries(const std::string& folder)
{
    std::vector<std::string> entries;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that can't be opened leaves dir null, so the loop doesn't run and the list is
    // empty.
    while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            entries.push_back(name);
    }
    if (dir)
        ::closedir(dir);
    return entries;
}
}

std::vector<pid_t> processesNamed(const std::vector<std::string>& names)
{
    std::vector<pid_t> found;
    for (const std::string& pid : numberedEntries("/proc")) {
        std::ifstream comm("/proc/" + pid + "/comm");
        std::string name;
        std::getline(comm, name);
        if (std::find(names.begin(), names.end(), name) != names.end())
            found.push_back(pid_t(std::stoi(pid)));
    }
    return found;
}

std::uint64_t threadNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    std::uint64_t sum = 0;
    for (const std::string& tid : numberedEntries(tasks)) {
        std::ifstream stat(tasks + tid + "/schedstat");
        std::uint64_t onCpu = 0;
        // A thread that ended since the listing fails to read here and adds nothing to the sum.
        if (stat >> onCpu)
            sum += onCpu;
    }
    return sum;
}
