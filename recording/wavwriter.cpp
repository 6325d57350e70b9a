/*
 * Writes a recording to disk on a thread of its own. The caller's thread fills m_block, and
 * handOver moves it into m_queue under m_mutex; run empties the queue, writes the blocks and
 * refreshes the header's sizes and rate in place. finish hands over the rest, joins the thread and
 * only then touches the file itself, so m_file and m_dataBytes need no lock.
 */
#include "recording/wavwriter.h"

#include "base/exception.h"

#include <QCoreApplication>

#include <chrono>

namespace {
// RIFF counts in 32 bits: the data chunk ends before 4 GiB.
constexpr std::uint64_t MaxDataBytes = 0xFFFFFFFFull - 1024ull * 1024;
// Both the longest wait and the least age for a rewrite: a block waking the thread at 499 ms is
// too early, and the next wait may last until 999 ms, plus the writing time.
constexpr auto RewriteInterval = std::chrono::milliseconds(500);
}

WavWriter::WavWriter(
    const QString& path, std::uint32_t sampleRate, const WavInfo& info, int channels, int bitsPerSample)
    : m_path(path),
      m_channels(channels),
      m_bitsPerSample(bitsPerSample),
      m_file(path),
      m_header(wavHeader(sampleRate, 0, info, channels, bitsPerSample)),
      m_places(wavHeaderPlaces(m_header)),
      m_sampleRate(sampleRate)
{
    // Unbuffered, so that a full disk shows at the write that hits it.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
        || m_file.write(m_header) != m_header.size() || !m_file.flush())
        throw Exception(QCoreApplication::translate("WavWriter", "Die Aufnahme %1 kann nicht angelegt werden:\n%2")
                            .arg(path, m_file.errorString())
                            .toStdString());
    m_block.reserve(BlockSize);
    // Started last: if opening throws, no thread is left to join.
    m_thread = std::thread([this] { run(); });
}

WavWriter::~WavWriter()
{
    finish();
}

void WavWriter::handOver()
{
    if (m_block.empty())
        return;
    // Counted as the block leaves m_block, so bytesTaken() stays the same across the handover.
    m_taken += m_block.size();
    std::vector<std::uint8_t> full;
    full.reserve(BlockSize);
    std::swap(full, m_block);
    {
        // Held for the push alone; the allocation is done before, and run does not hold it while
        // writing.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(full));
    }
    m_wake.notify_one();
}

QString WavWriter::error() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

QString WavWriter::finish()
{
    if (m_finished)
        return error();
    m_finished = true;
    // Must come before m_stopping is set: run takes the flag and the queue under one lock, so its
    // last pass includes this block.
    handOver();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // The thread has ended: the file and the error are this thread's now.
    if (m_error.isEmpty() && (m_dataBytes & 1u) != 0 && m_file.write("\0", 1) != 1)
        failed(qt_error_string());
    // The final sizes also after an error: what was written stays playable.
    if (!rewriteHeader() && m_error.isEmpty())
        failed(qt_error_string());
    m_file.close();
    return m_error;
}

// Keeps the first reason. Takes m_mutex, so the caller must not hold it.
void WavWriter::failed(const QString& reason)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_error.isEmpty())
        m_error = reason;
}

void WavWriter::run()
{
    auto lastRewrite = std::chrono::steady_clock::now();
    bool broken = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait_for(lock, RewriteInterval, [this] { return m_stopping || !m_queue.empty(); });
        const bool stopping = m_stopping;
        std::deque<std::vector<std::uint8_t>> blocks;
        blocks.swap(m_queue);
        lock.unlock();
        // After a failure the remaining blocks are dropped, but the queue is still emptied and
        // does not grow.
        for (const std::vector<std::uint8_t>& block : blocks)
            broken = broken || !write(block);
        if (!broken && std::chrono::steady_clock::now() - lastRewrite >= RewriteInterval) {
            broken = !rewriteHeader();
            if (broken)
                failed(qt_error_string());
            lastRewrite = std::chrono::steady_clock::now();
        }
        if (stopping)
            return;
        lock.lock();
    }
}

bool WavWriter::write(const std::vector<std::uint8_t>& block)
{
    // The 1 MiB kept free leaves room for the header and the pad byte in the 32-bit RIFF size. A
    // block that would cross the limit is refused whole.
    if (m_dataBytes + block.size() > MaxDataBytes) {
        failed(QCoreApplication::translate("WavWriter", "Die WAV-Datei hat ihre Größtgrenze von 4 GiB erreicht."));
        return false;
    }
    // A short write is followed by another, whose failure tells why.
    const char* next = reinterpret_cast<const char*>(block.data());
    qint64 left = qint64(block.size());
    while (left > 0) {
        const qint64 written = m_file.write(next, left);
        // Zero counts as a failure too, or the loop would never end.
        if (written <= 0) {
            // The system's reason, taken before anything else can change it.
            const QString reason = qt_error_string();
            failed(reason.isEmpty() ? m_file.errorString() : reason);
            return false;
        }
        // Counts partial writes as well, so the header covers what reached the file.
        m_dataBytes += std::uint64_t(written);
        next += written;
        left -= written;
    }
    return true;
}

bool WavWriter::rewriteHeader()
{
    // A short write leaves part of a frame in the file: the sizes count whole
    // frames only.
    const auto data = std::uint32_t(m_dataBytes - m_dataBytes % frameBytes());
    // Loaded once, so that rate and byte rate agree even if setSampleRate() is called meanwhile.
    const std::uint32_t rate = m_sampleRate;
    // Leaves out the first 8 bytes and includes the pad byte, which the data size does not: 5 data
    // bytes add 6 here.
    const std::uint32_t riff = std::uint32_t(m_header.size() - 8) + data + (data & 1u);
    const std::pair<qint64, std::uint32_t> fields[] = {{m_places.riffSize, riff}, {m_places.sampleRate, rate},
        {m_places.byteRate, rate * std::uint32_t(frameBytes())}, {m_places.dataSize, data}};
    const qint64 end = m_file.pos();
    for (const auto& [place, value] : fields)
        if (!m_file.seek(place) || m_file.write(littleEndian32(value)) != 4)
            return false;
    // Back to the end, or the next block would overwrite samples.
    return m_file.seek(end) && m_file.flush();
}
