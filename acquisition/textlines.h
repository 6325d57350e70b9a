#pragma once
// Text lines as a sketch prints them for a plotter: numbers separated by
// commas, spaces or tabs ("512,300"), or label:value pairs ("a:512,b:300"),
// each line ended by \n or \r\n. A line is a frame. An unlabelled value is
// the channel at its place in the line, a labelled one the channel its
// label names (a new label names the first channel still without one);
// a line that brings more values or a new label adds channels (up to
// MaxChannels; values past them are left out), and a channel a line leaves
// out keeps its last value. The first line is
// dropped, as the stream may have been joined inside it; a line that is
// not numbers (a banner, a message), or longer than MaxLineBytes, is
// skipped and counted; an empty line is passed over.
#include "acquisition/streamdecoder.h"

class TextLines : public StreamDecoder {
public:
    static constexpr std::size_t MaxLineBytes = 4096;
    static constexpr std::size_t MaxLabelBytes = 32;

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    std::vector<std::string> labels() const override;
    std::optional<std::pair<double, double>> range() const override { return std::nullopt; }
    WireFormat decodedFormat() const override { return WireFormat::Text; }
    // Skipped lines in a row since the last good one: a stream that has
    // stopped being text.
    std::uint64_t badLinesInARow() const { return m_badInARow; }

private:
    void take(const char* at, const char* end);
    void endLine();
    // Reads one line's fields into m_values; false when one is not a number.
    bool parse(std::string_view line);
    // The channel a field goes to: its label's, else the one at place; none past MaxChannels.
    std::optional<std::size_t> channelFor(std::string_view label, std::size_t place);

    bool m_started = false; // the first line end has passed
    bool m_overlong = false; // the line under way passed MaxLineBytes
    std::string m_line;
    std::string m_unread; // what followed a line whose handler failed
    std::vector<double> m_values;
    struct Field {
        std::string_view label;
        double value;
    };
    std::vector<Field> m_fields; // the line under parse's, kept for its room
    std::vector<std::string> m_labels;
    std::uint64_t m_badInARow = 0;
};
