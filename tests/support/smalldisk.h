#pragma once
// A small tmpfs mounted for one test, to see what a full disk does to a
// write. Mounting needs root; mounted() says whether it worked.
#include <cstddef>
#include <string>

class SmallDisk {
public:
    SmallDisk(std::string folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_isMounted; }
    // Why it is not mounted.
    const std::string& error() const { return m_why; }
    const std::string& folder() const { return m_path; }
    // Takes all the space but `free` bytes (rounded to the page) with one
    // hidden file; called again, it sets the space anew.
    void fillLeaving(std::size_t free);

private:
    std::string m_path;
    bool m_isMounted = false;
    std::string m_why;
};
