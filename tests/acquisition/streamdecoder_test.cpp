// Every wire format's decoder fed as a port would: whole, a byte at a time,
// and split at every byte, each giving the same frames and counts.
#include "acquisition/autoformat.h"
#include "acquisition/framestopairs.h"
#include "acquisition/streamdecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;
using Frames = std::vector<std::vector<double>>;

// What one run of a decoder gave: the frames in the order onFrame brought them, and the counters
// as they stood after the last byte.
struct Decoded {
    Frames frames;
    DecoderCounts counts;
};

// The cuts are ascending offsets into the stream, each the end of one piece; what lies after the
// last cut is a piece of its own. Cuts {2, 5} on 8 bytes give pieces of 2, 3 and 3 bytes, and no
// cuts give the stream in one call.
Decoded decodeInPieces(const WireSettings& settings, const Bytes& stream, const std::vector<std::size_t>& cuts)
{
    const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(settings);
    Decoded out;
    // The values are copied out during the call, so the frames compared later don't depend on the
    // decoder's own buffer.
    decoder->onFrame
        = [&](const double* values, std::size_t count) { out.frames.emplace_back(values, values + count); };
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        decoder->bytesReceived(stream.data() + from, cut - from);
        from = cut;
    }
    decoder->bytesReceived(stream.data() + from, stream.size() - from);
    out.counts = decoder->counts();
    return out;
}

// The stream decoded whole; fails the test where a single split or a byte
// at a time decodes it otherwise.
Decoded decodeEveryWay(const WireSettings& settings, const Bytes& stream)
{
    Decoded whole = decodeInPieces(settings, stream, {});
    // Expectations rather than assertions, so the run goes on after a mismatch and each split that
    // decodes differently is reported by name.
    const auto same = [&](const Decoded& other, const std::string& how) {
        EXPECT_EQ(other.frames, whole.frames) << how;
        EXPECT_EQ(other.counts.droppedFrames, whole.counts.droppedFrames) << how;
        EXPECT_EQ(other.counts.skippedLines, whole.counts.skippedLines) << how;
    };
    // Each cut decodes the entire stream again, so the work grows with the square of its length.
    // Streams of 5000 bytes or more skip the single splits and are compared a byte at a time only.
    for (std::size_t cut = 1; cut < stream.size() && stream.size() < 5000; ++cut)
        same(decodeInPieces(settings, stream, {cut}), "split at " + std::to_string(cut));
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < stream.size(); ++cut)
        everyByte.push_back(cut);
    same(decodeInPieces(settings, stream, everyByte), "a byte at a time");
    return whole;
}

Bytes textBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The defaults mean one channel, 16 bits, no sync word and no checksum, so a case names just what
// it varies. U8 cases leave the bits at 16 and still expect 255 to come through.
WireSettings binary(
    WireFormat format, int channels = 1, int bits = 16, Bytes sync = {}, Checksum checksum = Checksum::None)
{
    return {format, channels, bits, std::move(sync), checksum};
}

const Bytes Sync {0xAA, 0x55};

// A frame of 10-bit words after the sync word, with its sum8.
Bytes framedWords(std::initializer_list<int> words)
{
    // The sum covers the payload and not the sync word. For {512, 1023} the payload is 00 02 FF
    // 03, which adds up to 260, so the frame ends in 04.
    Bytes frame = Sync;
    std::uint8_t sum = 0;
    for (int word : words) {
        // Low byte first, as the U16le settings these frames are decoded with expect it.
        frame.push_back(std::uint8_t(word & 0xFF));
        frame.push_back(std::uint8_t(word >> 8));
        sum = std::uint8_t(sum + (word & 0xFF) + (word >> 8));
    }
    frame.push_back(sum);
    return frame;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(StreamDecoder, BinaryFormats)
{
    struct Case {
        const char* what;
        WireSettings settings;
        Bytes stream;
        Frames frames;
        // The expected droppedFrames. Bytes left over at the end of a stream count nothing, nor do
        // those before the first whole frame when the stream was joined inside one; a stray byte
        // between two good frames counts one.
        std::uint64_t dropped;
    };
    // Seven bytes each: two of sync, four of payload, one of sum. The edits below rely on these
    // positions.
    const Bytes good1 = framedWords({512, 1023}), good2 = framedWords({3, 700});
    Bytes lostByte = good1, badSum = good1, badRange = good1;
    // Takes out the high byte of 512. The reader then finds 00 FF 03 04 where the payload should
    // be and takes the next frame's AA for the sum, so the check fails.
    lostByte.erase(lostByte.begin() + 3);
    badSum.back() ^= 1;
    // The second word becomes 0x7FFF, far above the 1023 that 10 bits can hold.
    badRange[5] = 0x7F;
    // The sum is moved by the same amount, from 0x04 to 0x80, so it still matches the payload and
    // the range of the word is what rejects the frame.
    badRange.back() = std::uint8_t(badRange.back() + 0x7F - good1[5]);
    const WireSettings framed = binary(WireFormat::U16le, 2, 10, Sync, Checksum::Sum8);
    const Case cases[] = {
        {"pairs", {}, {1, 0, 2, 0, 3}, {{1, 0}, {2, 0}}, 0},
        {"u8, one channel", binary(WireFormat::U8), {1, 2, 255}, {{1}, {2}, {255}}, 0},
        {"u8, three channels", binary(WireFormat::U8, 3), {1, 2, 3, 4, 5, 6, 7}, {{1, 2, 3}, {4, 5, 6}}, 0},
        {"u16le", binary(WireFormat::U16le), {0x34, 0x12, 0xFF, 0xFF}, {{0x1234}, {65535}}, 0},
        {"u16be", binary(WireFormat::U16be, 2), {0x12, 0x34, 0x00, 0x01}, {{0x1234, 1}}, 0},
        {"s16le", binary(WireFormat::S16le), {0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}, {{-1}, {-32768}, {32767}}, 0},
        // At 12 bits a word above 4095 is a byte out of step: the reader
        // steps a byte on until the words fit again.
        {"u16le 12 bits, a byte lost", binary(WireFormat::U16le, 1, 12), {0x23, 0x01, 0x04, 0x89, 0x07},
            {{0x123}, {0x789}}, 1},
        {"s16le 10 bits, out of range", binary(WireFormat::S16le, 1, 10), {0x00, 0xFE, 0x00, 0x02}, {{-512}}, 1},
        {"framed", framed, joined({good1, good2}), {{512, 1023}, {3, 700}}, 0},
        {"framed, joined inside a frame", framed, joined({Bytes(good1.begin() + 3, good1.end()), good2}), {{3, 700}},
            0},
        {"framed, a byte lost", framed, joined({good2, lostByte, good2}), {{3, 700}, {3, 700}}, 1},
        {"framed, a stray byte", framed, joined({good1, {0x55}, good2, good1}), {{512, 1023}, {3, 700}, {512, 1023}},
            1},
        {"framed, a bad sum", framed, joined({good2, badSum, good2}), {{3, 700}, {3, 700}}, 1},
        {"framed, a word out of range", framed, joined({good2, badRange, good2}), {{3, 700}, {3, 700}}, 1},
        {"framed, sync bytes inside the payload", framed, joined({framedWords({0x55AA, 0}), good2}), {{3, 700}}, 0},
        {"checked without a sync word", binary(WireFormat::U8, 2, 8, {}, Checksum::Xor8),
            {7, 9, 7 ^ 9, 1, 2, 1 ^ 2 ^ 1, 1, 2, 3}, {{7, 9}, {1, 2}}, 1},
    };
    // The split runs are compared with the whole run inside decodeEveryWay, so comparing the whole
    // run with the table here covers them too.
    for (const Case& c : cases) {
        const Decoded decoded = decodeEveryWay(c.settings, c.stream);
        EXPECT_EQ(decoded.frames, c.frames) << c.what;
        EXPECT_EQ(decoded.counts.droppedFrames, c.dropped) << c.what;
        EXPECT_EQ(decoded.counts.frames, c.frames.size()) << c.what;
    }
}

TEST(StreamDecoder, ChecksumsAreTheStandardOnes)
{
    // The check values of "123456789" that each CRC's catalogue gives.
    const Bytes digits = textBytes("123456789");
    struct Case {
        Checksum kind;
        std::uint16_t check;
    };
    // Two can be followed by hand: the nine character codes add up to 477, which is 0x1DD and
    // leaves 0xDD in a byte, and their exclusive or is 0x31.
    for (const Case c : {Case {Checksum::Sum8, 0xDD}, Case {Checksum::Xor8, 0x31}, Case {Checksum::Crc8, 0xF4},
             Case {Checksum::Crc16, 0x4B37}})
        EXPECT_EQ(Checksums::compute(c.kind, digits.data(), digits.size()), c.check) << Checksums::nameOf(c.kind);
    // Every check finds a flipped bit in a framed stream, and crc16 goes low byte first.
    for (const Checksum kind : {Checksum::Sum8, Checksum::Xor8, Checksum::Crc8, Checksum::Crc16}) {
        Bytes frame = {0xAA, 0x55, 0x10, 0x02};
        // The room for the checksum must be there before write is handed a pointer into the frame,
        // since resizing may move the bytes.
        frame.resize(4 + Checksums::sizeOf(kind));
        // Computed over the two payload bytes after the sync word, and stored directly behind
        // them.
        Checksums::write(kind, frame.data() + 2, 2, frame.data() + 4);
        Bytes broken = frame;
        broken[3] ^= 0x04;
        const WireSettings settings = binary(WireFormat::U16le, 1, 10, Sync, kind);
        const Decoded decoded = decodeEveryWay(settings, joined({frame, broken, frame}));
        EXPECT_EQ(decoded.frames, (Frames {{0x210}, {0x210}})) << Checksums::nameOf(kind);
        EXPECT_EQ(decoded.counts.droppedFrames, 1u) << Checksums::nameOf(kind);
    }
    Bytes check(2);
    Checksums::write(Checksum::Crc16, digits.data(), digits.size(), check.data());
    EXPECT_EQ(check, (Bytes {0x37, 0x4B}));
}

TEST(StreamDecoder, TextLines)
{
    // Each stream opens with a line to be thrown away, because a port may be joined in the middle
    // of one. That first piece is neither decoded nor counted, even when it reads as a number, as
    // 12 does in the first case.
    struct Case {
        const char* what;
        std::string stream;
        Frames frames;
        // Lines that had content but could not be taken as numbers. Such a line goes as a whole:
        // "2,abc" delivers no 2. Empty lines are not counted, while nan and inf are.
        std::uint64_t skipped;
        // One entry for each channel seen so far, in channel order, whichever line brought the
        // channel or its name.
        std::vector<std::string> labels;
    };
    // 1,048,576 digits in one line. It is expected to count as one skipped line, with the 5 after
    // it still read.
    const std::string megabyteLine(1 << 20, '1');
    const Case cases[] = {
        {"the first line dropped, LF and CRLF", "12\n512\n300\r\n", {{512}, {300}}, 0, {""}},
        {"commas, spaces and tabs", "x\n1,2\n3 4\n5\t6\n7, 8\n", {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 0, {"", ""}},
        {"labels", "\na:512,b:300\nb:7\n", {{512, 300}, {512, 7}}, 0, {"a", "b"}},
        {"labels appearing late name the channels", "\n1,2\nleft:3,right:4\n", {{1, 2}, {3, 4}}, 0, {"left", "right"}},
        {"channels grow and keep their last value", "\n1\n1,2\n3\n", {{1}, {1, 2}, {3, 2}}, 0, {"", ""}},
        {"a line that is not numbers", "\n1\nReady.\n2,abc\n2\n", {{1}, {2}}, 2, {""}},
        {"empty lines passed over", "\n1\n\n\r\n2\n", {{1}, {2}}, 0, {""}},
        {"print()'s numbers", "\n1.50,-2,+3,1e3\nnan\ninf\n", {{1.5, -2, 3, 1000}}, 2, {"", "", "", ""}},
        {"at most eight channels", "\n1 2 3 4 5 6 7 8 9 10\n", {{1, 2, 3, 4, 5, 6, 7, 8}}, 0,
            std::vector<std::string>(8)},
        {"a label without a name", "\n:5\n1\n", {{1}}, 1, {""}},
        {"a line of a megabyte", "\n" + megabyteLine + "\n5\n", {{5}}, 1, {""}},
    };
    for (const Case& c : cases) {
        const WireSettings text = binary(WireFormat::Text);
        // A megabyte fed a byte at a time would take over a million calls, so the long line gets
        // four fixed cuts instead. They must stay below the stream's length, as decodeInPieces
        // subtracts them from it.
        const Decoded decoded = c.stream.size() < 1000
            ? decodeEveryWay(text, textBytes(c.stream))
            : decodeInPieces(text, textBytes(c.stream), {7, 4096, 4099, 70000});
        EXPECT_EQ(decoded.frames, c.frames) << c.what;
        EXPECT_EQ(decoded.counts.skippedLines, c.skipped) << c.what;
        // A second decoder, because decodeInPieces hands back frames and counts and its decoder is
        // gone by then, labels included. No onFrame is set here, so decoding has to work without a
        // handler.
        const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(text);
        decoder->bytesReceived(reinterpret_cast<const std::uint8_t*>(c.stream.data()), c.stream.size());
        EXPECT_EQ(decoder->labels(), c.labels) << c.what;
    }
}

// The window takes text lines as packets of two floats: each line's first
// two values, exact as a float holds them, a channel not yet brought at 0,
// and a number past a float's reach at its end rather than infinite.
TEST(StreamDecoder, TextLinesReachTheWindowAsFloats)
{
    const WireSettings text = binary(WireFormat::Text);
    const PacketLayout layout = FramesToPairs::layoutOf(text);
    ASSERT_TRUE(layout.isFloat);
    ASSERT_TRUE(FramesToPairs::fits(text));
    FramesToPairs translation(text);
    const std::string stream = "9\n3.25,-7,8\n1023\n-1e39\nReady.\n";
    // The bytes passed in are a temporary that ends with this statement, while the packets are
    // read further down, so they must not point into the input.
    const std::vector<std::uint8_t>& packets = translation.translate(textBytes(stream).data(), stream.size());
    // Five lines make three packets: the 9 is the dropped first line and "Ready." is not a number.
    ASSERT_EQ(packets.size(), 3 * layout.packetBytes());
    // Cuts one packet out of the run by its fixed size, then lets the layout find the channel in
    // it.
    const auto at = [&](std::size_t packet, std::size_t channel) {
        return StreamFormat::valueOf(
            {reinterpret_cast<const char*>(packets.data()) + packet * layout.packetBytes(), layout.packetBytes()},
            channel, layout);
    };
    EXPECT_EQ(at(0, 0), 3.25F);
    EXPECT_EQ(at(0, 1), -7.0F);
    EXPECT_EQ(at(1, 0), 1023.0F);
    EXPECT_EQ(at(1, 1), -7.0F) << "a channel a line leaves out keeps its value";
    // -1e39 lies beyond a float's largest magnitude of about 3.4e38, so it is held at the end of
    // the range.
    EXPECT_EQ(at(2, 0), -FLT_MAX);
    EXPECT_EQ(translation.skippedLines(), 1u);
    EXPECT_FALSE(FramesToPairs::fits([&] {
        WireSettings framed = text;
        framed.sync = {0xAA};
        return framed;
    }()))
        << "lines have no sync word";
}

TEST(StreamDecoder, AutoFindsTextOrPairsAndFollowsASwitch)
{
    const WireSettings automatic = binary(WireFormat::Auto);
    // The 9 is the first line, which is dropped. The twenty that follow run from "0,0" to
    // "190,19", and every one is expected, so those read before the format was decided must not be
    // lost.
    std::string lines = "9\n";
    Frames numbers;
    for (int i = 0; i < 20; ++i) {
        lines += std::to_string(i * 10) + "," + std::to_string(i) + "\r\n";
        numbers.push_back({double(i * 10), double(i)});
    }
    const Decoded text = decodeEveryWay(automatic, textBytes(lines));
    EXPECT_EQ(text.frames, numbers);

    Bytes pairs;
    Frames pairFrames;
    // The samples wrap at 256 and pass through the line end's value: at i = 174, 522 leaves 10. A
    // single such byte must not turn pairs into text.
    for (int i = 0; i < 600; ++i) {
        pairs.insert(pairs.end(), {std::uint8_t(i * 3), 0});
        pairFrames.push_back({double(std::uint8_t(i * 3)), 0});
    }
    // This local hides the binary() helper for the rest of the test, which is why the settings
    // were made above.
    const Decoded binary = decodeEveryWay(automatic, pairs);
    EXPECT_EQ(binary.frames, pairFrames);

    // A board that starts another sketch: pairs, then text, then pairs again.
    // Pairs whose samples hold no line end are left by their length alone.
    Bytes noLineEnds(2 * AutoFormat::MaxUndecidedBytes + 100);
    // Even bytes run from 0x80 to 0xBE and odd ones stay 0, so neither LF nor CR occurs.
    for (std::size_t i = 0; i < noLineEnds.size(); i += 2)
        noLineEnds[i] = std::uint8_t(0x80 + i % 64);
    const Bytes switching = joined({pairs, textBytes(lines), noLineEnds});
    // The cuts fall 3 bytes into the text and 5 bytes into the last pairs, so each switch happens
    // inside a piece and not at its edge.
    const Decoded both = decodeInPieces(automatic, switching, {100, pairs.size() + 3, pairs.size() + lines.size() + 5});
    // A lower bound, as bytes around a switch may be read in the format just left. It also makes
    // sure that back() has a frame to give.
    ASSERT_GT(both.frames.size(), pairFrames.size() + numbers.size() + 10);
    const std::vector<double>& last = both.frames.back();
    // Read from whichever byte the switch left it on.
    EXPECT_TRUE(std::min(last[0], last[1]) == 0 && std::max(last[0], last[1]) >= 0x80) << last[0] << "," << last[1];
    // Text whose lines stop being numbers is left after BadLinesToLeave of them.
    std::string banners = lines;
    for (int i = 0; i < 10; ++i)
        banners += "Ready.\n";
    banners += "x";
    const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(automatic);
    decoder->bytesReceived(reinterpret_cast<const std::uint8_t*>(banners.data()), banners.size());
    EXPECT_GE(decoder->counts().skippedLines, AutoFormat::BadLinesToLeave);
    EXPECT_EQ(decoder->decodedFormat(), WireFormat::Pairs);
}

TEST(StreamDecoder, AFailingHandlerLosesOnlyItsFrame)
{
    for (const WireSettings& settings :
        {binary(WireFormat::U16le, 1, 10, Sync, Checksum::Sum8), binary(WireFormat::Text)}) {
        const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(settings);
        Frames frames;
        // Throws before storing, so frame 2 is missing from the list if the decoder doesn't bring
        // it again.
        decoder->onFrame = [&](const double* values, std::size_t) {
            if (values[0] == 2)
                throw std::runtime_error("handler");
            frames.push_back({values[0]});
        };
        const Bytes stream = settings.format == WireFormat::Text
            ? textBytes("\n1\n2\n3\n")
            : joined({framedWords({1}), framedWords({2}), framedWords({3})});
        // The exception passes through to whoever fed the bytes, with frame 3 still undelivered
        // behind the one that failed.
        EXPECT_THROW(decoder->bytesReceived(stream.data(), stream.size()), std::runtime_error);
        // A call without new bytes goes on with what is held: frame 3 arrives, and frame 2 is not
        // repeated.
        decoder->bytesReceived(nullptr, 0);
        EXPECT_EQ(frames, (Frames {{1}, {3}}));
    }
}

// Ctrl+K on a stream of single bytes of two channels joined on B's byte:
// the next byte not yet read goes, held or still to come.
TEST(StreamDecoder, ASkippedByteShiftsFramesByCount)
{
    const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(binary(WireFormat::U8, 2));
    Frames frames;
    decoder->onFrame = [&](const double* values, std::size_t count) { frames.emplace_back(values, values + count); };
    // Asked for before any byte has come, so the skip has to wait and take the 1 that arrives
    // first.
    decoder->skipNextByte();
    const Bytes first {1, 2, 3, 4, 5}, second {6, 7, 8};
    decoder->bytesReceived(first.data(), first.size());
    EXPECT_EQ(frames, (Frames {{2, 3}, {4, 5}}));
    // The 6 is half a frame and stays held. Without the skip that follows, the next frame would be
    // {6, 7}.
    decoder->bytesReceived(second.data(), 1);
    decoder->skipNextByte(); // the held 6
    decoder->bytesReceived(second.data() + 1, 2);
    EXPECT_EQ(frames, (Frames {{2, 3}, {4, 5}, {7, 8}}));
}

TEST(StreamDecoder, SettingsFromTheCommandLine)
{
    EXPECT_EQ(syncFromHex("AA55"), (Bytes {0xAA, 0x55}));
    EXPECT_EQ(syncFromHex("a5"), (Bytes {0xA5}));
    // Among these are odd numbers of digits, a letter that is not hexadecimal, and nine bytes,
    // which is more than a sync word may have.
    for (const char* bad : {"", "A", "AG", "AA5", "AABBCCDDEEFF001122"})
        EXPECT_FALSE(syncFromHex(bad)) << bad;
    // There and back: the name a user types must be the one the format is shown under.
    for (const char* name : {"pairs", "u8", "u16le", "u16be", "s16le", "text", "auto"})
        EXPECT_EQ(WireFormats::nameOf(*WireFormats::fromName(name)), name);
    // An empty refusal means that the settings are accepted. Eight channels at 12 bits pass, while
    // nine channels, 11 bits, three channels of pairs and a sync word on text each get a reason.
    EXPECT_TRUE(refusalOf(binary(WireFormat::U16be, 8, 12, Sync, Checksum::Crc16)).empty());
    EXPECT_FALSE(refusalOf(binary(WireFormat::U8, 9)).empty());
    EXPECT_FALSE(refusalOf(binary(WireFormat::U16le, 1, 11)).empty());
    EXPECT_FALSE(refusalOf(binary(WireFormat::Pairs, 3)).empty());
    EXPECT_FALSE(refusalOf(binary(WireFormat::Text, 1, 16, Sync)).empty());
}
}
