// Only serial ports are opened: everything else is refused before any open.
#include "acquisition/serialdevice.h"
#include "acquisition/serialnode.h"
#include "tools/pty.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {
// The folder lives as long as the object and is deleted with everything in it. mkdtemp writes the
// final name over the X characters, so it needs a modifiable buffer.
struct Scratch {
    std::string dir;
    Scratch()
    {
        std::string pattern = ::testing::TempDir() + "/pellumbra-nodes-XXXXXX";
        dir = ::mkdtemp(pattern.data());
    }
    ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
};

TEST(SerialNode, OnlySerialPortsAreOpened)
{
    Scratch scratch;
    Pty pty;
    const std::string file = scratch.dir + "/file", fifo = scratch.dir + "/fifo", link = scratch.dir + "/link";
    ASSERT_EQ(::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(pty.slavePath().c_str(), link.c_str()), 0);

    // Any open of a file in the scratch folder shows up here.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is added only after the file and the FIFO exist, since creating the file opens it
    // and would leave an event behind. Opening the link raises none here, because the node it
    // leads to lies outside this folder.
    ASSERT_GE(::inotify_add_watch(watch, scratch.dir.c_str(), IN_OPEN), 0);

    struct Case {
        std::string path;
        int error;
    };
    std::vector<Case> cases = {
        {pty.slavePath(), 0},
        {link, 0},
        {file, ENOTTY},
        {fifo, ENOTTY},
        {scratch.dir, ENOTTY},
        {"/dev/null", ENOTTY},
        {"/dev/zero", ENOTTY},
        {"/dev/ptmx", ENOTTY},
        {"/dev/tty", ENOTTY},
        {scratch.dir + "/missing", ENOENT},
    };
    // This node and the UART below are not present on every machine, so they join the list only
    // when found.
    if (::access("/dev/tty1", F_OK) == 0)
        cases.push_back({"/dev/tty1", ENOTTY}); // a virtual console
    if (::access("/sys/dev/char/4:64/device", F_OK) == 0 && ::access("/dev/ttyS0", R_OK | W_OK) == 0)
        cases.push_back({"/dev/ttyS0", 0}); // a real UART
    for (const Case& c : cases) {
        // A fresh device per case keeps one result from affecting the next.
        auto device = makeSystemSerialDevice();
        EXPECT_EQ(device->open(c.path), c.error) << c.path;
        device->close();
    }
    char events[4096];
    // With nothing queued, a non-blocking read fails with EAGAIN, and that is the passing result.
    // A blocking descriptor would hang here instead.
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "a refused path was opened";
    EXPECT_EQ(errno, EAGAIN);
    ::close(watch);
}

TEST(SerialNode, APathSwappedAfterTheCheckOpensWhatWasChecked)
{
    Scratch scratch;
    Pty pty;
    const std::string fifo = scratch.dir + "/fifo", link = scratch.dir + "/link", next = scratch.dir + "/next";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(pty.slavePath().c_str(), link.c_str()), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), next.c_str()), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, scratch.dir.c_str(), IN_OPEN), 0);

    // The link is checked while it leads to the pty, then turned to the FIFO.
    int fd = -1;
    // The callback runs between the check of the path and the open. rename replaces the link in
    // one step, so the path exists throughout but now leads to the FIFO.
    const int error = openSerialNode(link, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, fd,
        [&] { ASSERT_EQ(::rename(next.c_str(), link.c_str()), 0); });
    ASSERT_EQ(error, 0);
    struct stat opened {
    }, checked {};
    ASSERT_EQ(::fstat(fd, &opened), 0);
    ASSERT_EQ(::stat(pty.slavePath().c_str(), &checked), 0);
    // st_rdev is the number of the device behind a node. Equal numbers show that the descriptor
    // belongs to the pseudo-terminal, even though the link now names the FIFO.
    EXPECT_EQ(opened.st_rdev, checked.st_rdev);
    ::close(fd);
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO swapped in was opened";
    ::close(watch);
}
}
