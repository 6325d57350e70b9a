/*
 * Reads WAV headers and writes new ones. parseWavHeader() fetches small pieces through readAt and
 * walks the chunks up to the data chunk; readFormat() checks the fmt chunk on the way, and
 * placeData() then works out where the samples lie and how many whole frames there are. A refused
 * file gives an error text and no format. wavHeader() builds a header for samples to follow, and
 * wavHeaderPlaces() tells where its size and rate fields lie.
 */
#include "recording/wavheader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {
std::uint32_t read32(const std::uint8_t* p)
{
    // Each byte is widened before the shift: as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t read16(const std::uint8_t* p)
{
    // The bytes 0x44 0xAC give 0xAC44, which is 44100.
    return std::uint16_t(p[0] | p[1] << 8);
}
bool isId(const std::uint8_t* p, const char* id)
{
    // Reads four bytes unconditionally, so callers check the size of what they read first.
    return std::memcmp(p, id, 4) == 0;
}
WavHeaderResult refused(const QString& error)
{
    return {std::nullopt, error};
}

constexpr std::uint16_t PcmTag = 1;
constexpr std::uint16_t ExtensibleTag = 0xFFFE;

// The fmt chunk's body; an error text when it is no PCM that we play.
QString readFormat(const std::uint8_t* body, std::uint32_t size, WavFormat& format)
{
    // The fields read below end at byte 16. size has to be the number of bytes really read, not
    // the one the chunk claims.
    if (size < 16)
        return QCoreApplication::translate("WavHeader", "Der fmt-Block ist zu kurz.");
    std::uint16_t tag = read16(body);
    // The sub-format takes bytes 24 and 25, hence 26. A shorter chunk keeps the tag 0xFFFE and is
    // refused below as no PCM.
    if (tag == ExtensibleTag && size >= 26)
        tag = read16(body + 24); // the sub-format GUID's first two bytes
    format.channels = read16(body + 2);
    format.sampleRate = read32(body + 4);
    format.bitsPerSample = read16(body + 14);
    if (tag != PcmTag)
        return QCoreApplication::translate("WavHeader", "Kein PCM (Format %1): nur 8- oder 16-Bit-PCM wird abgespielt.")
            .arg(tag);
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        return QCoreApplication::translate("WavHeader", "%1 Bit je Sample: nur 8- oder 16-Bit-PCM wird abgespielt.")
            .arg(format.bitsPerSample);
    if (format.channels < 1)
        return QCoreApplication::translate("WavHeader", "Die Datei nennt keinen Kanal.");
    if (format.sampleRate == 0)
        return QCoreApplication::translate("WavHeader", "Die Datei nennt keine Abtastrate.");
    // Two channels of 16 bits need a block size of 4, for example.
    if (read16(body + 12) != format.frameBytes())
        return QCoreApplication::translate("WavHeader", "Die Blockgröße passt nicht zu Kanälen und Bits.");
    return {};
}
}

namespace {
// The data chunk's body at offset, of chunkSize bytes by its header, in a file of fileSize.
void placeData(WavFormat& format, std::uint64_t offset, std::uint32_t chunkSize, std::uint64_t fileSize)
{
    format.dataOffset = offset;
    // An offset past the end gives 0 instead of wrapping round to a huge number.
    const std::uint64_t present = fileSize > offset ? fileSize - offset : 0;
    // 0 and 0xFFFFFFFF: a writer that never came back to set the size.
    const bool unknown = chunkSize == 0 || chunkSize == 0xFFFFFFFFu;
    format.truncated = !unknown && chunkSize > present;
    // With 1000 bytes present, a chunk size of 4000 counts as truncated and yields 1000, a size of
    // 600 yields 600, and an unknown size yields 1000.
    const std::uint64_t bytes = unknown || format.truncated ? present : chunkSize;
    // An incomplete last frame is dropped: 1003 bytes at 4 a frame are 250 frames.
    format.frames = bytes / std::uint64_t(format.frameBytes());
}
}

WavHeaderResult parseWavHeader(const WavReadAt& readAt, std::uint64_t fileSize)
{
    const QByteArray riff = readAt(0, 12);
    const auto* head = reinterpret_cast<const std::uint8_t*>(riff.constData());
    // The size is tested first, so a short read never reaches the comparisons.
    if (riff.size() < 12 || !isId(head, "RIFF") || !isId(head + 8, "WAVE"))
        return refused(QCoreApplication::translate("WavHeader", "Keine WAV-Datei (kein RIFF/WAVE-Kopf)."));
    WavFormat format;
    bool haveFormat = false;
    std::uint64_t at = 12;
    // Chunks until the data chunk; each is padded to an even size.
    for (int chunks = 0; chunks < WavMaxChunks && at + 8 <= fileSize; ++chunks) {
        const QByteArray header = readAt(at, 8);
        if (header.size() < 8)
            break;
        const auto* chunk = reinterpret_cast<const std::uint8_t*>(header.constData());
        const std::uint32_t chunkSize = read32(chunk + 4);
        const std::uint64_t body = at + 8;
        if (isId(chunk, "data")) {
            // Frames cannot be counted before the fmt chunk has given their size.
            if (!haveFormat)
                return refused(QCoreApplication::translate("WavHeader", "Der data-Block kommt vor dem fmt-Block."));
            placeData(format, body, chunkSize, fileSize);
            return {format, {}};
        }
        if (isId(chunk, "fmt ")) {
            // The loop's condition keeps body within fileSize, so this subtraction cannot wrap.
            if (chunkSize > fileSize - body)
                return refused(QCoreApplication::translate("WavHeader", "Der fmt-Block ist abgeschnitten."));
            // What readFormat() looks at; the rest of a long fmt chunk is extensions.
            constexpr std::uint32_t FormatBytes = 40;
            // The read may come back shorter than asked; its actual size is passed on, and
            // readFormat() refuses fewer than 16 bytes.
            const QByteArray fields = readAt(body, std::min(chunkSize, FormatBytes));
            const QString error = readFormat(
                reinterpret_cast<const std::uint8_t*>(fields.constData()), std::uint32_t(fields.size()), format);
            if (!error.isEmpty())
                return refused(error);
            haveFormat = true;
        }
        // Added up in 64 bits, so a chunk size near 4 GiB does not wrap. A 5-byte chunk at 12 has
        // its body at 20 and the next chunk at 26.
        at = body + chunkSize + (chunkSize & 1u);
    }
    // Reached when the file ends, a chunk header comes up short or WavMaxChunks chunks have passed
    // without a data chunk.
    return refused(haveFormat
            ? QCoreApplication::translate("WavHeader", "Kein data-Block: die Datei ist abgeschnitten oder beschädigt.")
            : QCoreApplication::translate("WavHeader", "Kein fmt-Block: die Datei ist abgeschnitten oder beschädigt."));
}

QByteArray littleEndian32(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

namespace {
QByteArray littleEndian16(std::uint16_t value)
{
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char(value >> 8));
}
// An INFO sub-chunk: a zero-terminated text, padded to an even size.
QByteArray infoEntry(const char* id, const QString& text)
{
    QByteArray value = text.toUtf8() + '\0';
    // Taken before padding: the size counts the terminating zero but not the pad byte. "ab" has
    // size 3 and takes 4 bytes.
    const auto size = std::uint32_t(value.size());
    if (value.size() % 2 != 0)
        value += '\0';
    return QByteArray(id, 4) + littleEndian32(size) + value;
}
}

QByteArray wavHeader(
    std::uint32_t sampleRate, std::uint32_t dataBytes, const WavInfo& info, int channels, int bitsPerSample)
{
    // Two channels of 16 bits give 4 bytes a frame, and at 48000 frames a second a byte rate of
    // 192000.
    const auto frameBytes = std::uint16_t(channels * bitsPerSample / 8);
    QByteArray format = littleEndian16(PcmTag) + littleEndian16(std::uint16_t(channels)) + littleEndian32(sampleRate)
        + littleEndian32(sampleRate * frameBytes) + littleEndian16(frameBytes)
        + littleEndian16(std::uint16_t(bitsPerSample));
    QByteArray list("INFO");
    const std::pair<const char*, const QString*> entries[]
        = {{"ISRC", &info.source}, {"ICMT", &info.comment}, {"ICRD", &info.created}, {"ISFT", &info.software}};
    for (const auto& [id, text] : entries)
        if (!text->isEmpty())
            list += infoEntry(id, *text);
    // The data chunk comes last, so the samples can follow the header directly. LIST needs no pad
    // byte, as "INFO" and each entry have an even length.
    QByteArray chunks = QByteArray("WAVE") + "fmt " + littleEndian32(std::uint32_t(format.size())) + format + "LIST"
        + littleEndian32(std::uint32_t(list.size())) + list + "data" + littleEndian32(dataBytes);
    // RIFF's size counts everything after it: the chunks, the samples and
    // the data chunk's pad byte.
    const std::uint32_t riffSize = std::uint32_t(chunks.size()) + dataBytes + (dataBytes & 1u);
    return QByteArray("RIFF") + littleEndian32(riffSize) + chunks;
}

WavHeaderPlaces wavHeaderPlaces(const QByteArray& header)
{
    // The 12 bytes up to "WAVE" and the 8 of the fmt chunk's own header make 20. Tag and channels
    // take 4 more, so the sample rate lies at 24 and the byte rate at 28; the data size is the
    // last four bytes. This holds only for the layout wavHeader() writes, so the two must change
    // together.
    constexpr qint64 FormatBody = 20;
    return {4, FormatBody + 4, FormatBody + 8, header.size() - 4};
}
