/*
 * Mounts a size-limited tmpfs on a folder, fills it on request and detaches it at the end. A
 * failed mount does not throw, so callers check mounted() first.
 */
#include "tests/support/smalldisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

SmallDisk::SmallDisk(std::string folder, std::size_t bytes)
    : m_path(std::move(folder))
{
    ::mkdir(m_path.c_str(), 0700);
    const std::string options = "size=" + std::to_string(bytes);
    m_isMounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!m_isMounted)
        m_why = std::string("mount tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk()
{
    // A lazy unmount succeeds even while a file there is still open.
    if (m_isMounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
}

// Call it only when mounted, or the loop fills the disk that holds the folder.
void SmallDisk::fillLeaving(std::size_t free)
{
    const std::string filler = m_path + "/.filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("filler: " + std::string(std::strerror(errno)));
    const std::vector<char> block(4096, 'x');
    off_t size = 0;
    ssize_t n;
    while ((n = ::write(fd, block.data(), block.size())) > 0)
        size += n;
    // The file took all the space, so cutting it frees the wanted part: of 65536 bytes with 8192
    // to free, 57344 stay.
    const off_t keep = size > off_t(free) ? size - off_t(free) : 0;
    const int truncated = ::ftruncate(fd, keep);
    ::close(fd);
    if (truncated != 0)
        throw std::runtime_error("filler: " + std::string(std::strerror(errno)));
}
