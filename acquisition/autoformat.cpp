/*
 * Arrivals are held until m_sniffer settles on text or binary, then go to one decoder that can be
 * replaced in mid-stream. bytesReceived() routes each arrival, readText() watches for the end of
 * text, readAs() swaps the decoder, and feed() passes it bytes and republishes the counts. The
 * totals run on across swaps because m_before carries those of the earlier decoders.
 */
#include "acquisition/autoformat.h"

AutoFormat::AutoFormat()
    : m_pairs(WireSettings {})
{
}

const StreamDecoder& AutoFormat::current() const
{
    if (m_reader)
        return *m_reader;
    return m_pairs;
}

void AutoFormat::feed(const std::uint8_t* data, std::size_t size)
{
    // The counts follow the reader even when its handler fails.
    struct Tally {
        AutoFormat& self;
        ~Tally()
        {
            const DecoderCounts& now = self.m_reader->counts();
            // Rebuilt as a sum, not added to: with 100 frames in m_before and 5 from the present
            // reader, m_counts says 105 however often this runs.
            self.m_counts = {self.m_before.frames + now.frames, self.m_before.droppedFrames + now.droppedFrames,
                self.m_before.skippedLines + now.skippedLines};
        }
    } tally {*this};
    m_reader->bytesReceived(data, size);
}

void AutoFormat::readAs(std::unique_ptr<StreamDecoder> decoder, const std::uint8_t* data, std::size_t size)
{
    if (m_reader)
        m_before = m_counts;
    m_reader = std::move(decoder);
    m_reader->onFrame = [this](const double* values, std::size_t count) {
        if (onFrame)
            onFrame(values, count);
    };
    m_sniffer.reset();
    m_sinceLastLine = 0;
    // Set before feed(), so a handler that throws leaves the new decoder in use and the next
    // arrival is not held again.
    m_decided = true;
    feed(data, size);
}

void AutoFormat::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    if (!m_decided) {
        m_sniffer.see(data, size);
        m_undecided.insert(m_undecided.end(), data, data + size);
        std::vector<std::uint8_t> held;
        if (m_sniffer.looksLikeText()) {
            // Swapped out first, so m_undecided is empty even if a handler throws during the read.
            held.swap(m_undecided);
            readText(held.data(), held.size());
        } else if (m_sniffer.sawBinary() || m_undecided.size() >= MaxUndecidedBytes) {
            held.swap(m_undecided);
            readAs(std::make_unique<BinaryFrames>(WireSettings {}), held.data(), held.size());
        }
        return;
    }
    if (m_reader->decodedFormat() == WireFormat::Text) {
        readText(data, size);
        return;
    }
    m_sniffer.see(data, size);
    if (m_sniffer.looksLikeText())
        readText(data, size);
    else
        feed(data, size);
}

void AutoFormat::readText(const std::uint8_t* data, std::size_t size)
{
    if (!m_reader || m_reader->decodedFormat() != WireFormat::Text)
        readAs(std::make_unique<TextLines>(), nullptr, 0);
    const std::uint64_t framesBefore = m_reader->counts().frames;
    feed(data, size);
    if (m_reader->counts().frames != framesBefore) {
        m_sniffer.reset();
        m_sinceLastLine = 0;
    }
    m_sniffer.see(data, size);
    // After a good line the whole arrival still counts: one of 200 bytes leaves 200 here.
    m_sinceLastLine += size;
    // Bad lines, or binary bytes and no line for long: the board sends samples again.
    if (static_cast<const TextLines&>(*m_reader).badLinesInARow() >= BadLinesToLeave
        || (m_sniffer.sawBinary() && m_sinceLastLine >= MaxUndecidedBytes))
        readAs(std::make_unique<BinaryFrames>(WireSettings {}), nullptr, 0);
}
