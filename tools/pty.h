#pragma once
// A raw pseudo-terminal: the slave is the serial device under test, the
// master plays the microcontroller.
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

// Writes all bytes to fd, on through EINTR and a full queue (EAGAIN), unless
// *stop becomes set first. False on a stop or an error (errno tells which error).
bool writeAll(int fd, const std::uint8_t* data, std::size_t size, const volatile std::sig_atomic_t* stop = nullptr);

class Pty {
public:
    Pty();
    ~Pty();
    const std::string& slavePath() const { return m_slave; }
    int masterHandle() const { return m_master; }
    // Writes all bytes, waiting while the slave's queue is full.
    void write(const std::uint8_t* bytes, std::size_t size);
    void write(const std::vector<std::uint8_t>& bytes) { write(bytes.data(), bytes.size()); }
    void write(std::initializer_list<std::uint8_t> bytes) { write(std::vector<std::uint8_t>(bytes)); }
    // Hangs the slave up, as a pulled USB adapter does.
    void closeMaster();

private:
    int m_master = -1;
    std::string m_slave;
};
