/*
 * Cuts received bytes into lines and turns each line's numbers, bare or written label:value, into
 * one frame. bytesReceived() feeds take(), which gathers a line in m_line across blocks; at a
 * newline endLine() has parse() update m_values and hands the whole array to onFrame. Values
 * persist between lines, so a channel that a line leaves out repeats its last value.
 */
#include "acquisition/textlines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
bool isSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t';
}

// A number as print() writes one: an optional sign, digits, a point, an exponent.
std::optional<double> numberOf(std::string_view text)
{
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole field, so "12ab" fails; from_chars also reads "inf" and
    // "nan", which isfinite() turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
}

void TextLines::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    if (!m_unread.empty()) {
        // Bytes left behind by a throwing handler go ahead of the new ones. They are moved out
        // first, because take() refills m_unread if a handler throws again.
        std::string waiting = std::move(m_unread);
        m_unread.clear();
        waiting.append(reinterpret_cast<const char*>(data), size);
        take(waiting.data(), waiting.data() + waiting.size());
        return;
    }
    take(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
}

void TextLines::take(const char* at, const char* end)
{
    while (at < end) {
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        const char* stop = newline != nullptr ? newline : end;
        const std::size_t piece = std::size_t(stop - at);
        if (!m_overlong && m_line.size() + piece <= MaxLineBytes)
            m_line.append(at, piece);
        else {
            // Stays set until the newline, so the tail of a long line is not taken for a line of
            // its own.
            m_overlong = true;
            m_line.clear();
        }
        if (newline == nullptr)
            return;
        at = newline + 1;
        try {
            endLine();
        } catch (...) {
            // A failing handler loses its line alone: the lines after it wait.
            m_unread.assign(at, end);
            throw;
        }
    }
}

void TextLines::endLine()
{
    std::string_view line(m_line);
    const bool overlong = std::exchange(m_overlong, false);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // The line is gone from the stream before the handler runs.
    const bool first = !std::exchange(m_started, true);
    // The first line may have been joined midway, so it is dropped without being parsed or
    // counted.
    const bool good = !first && !overlong && parse(line);
    m_line.clear();
    // A blank line is neither a frame nor a skipped line, and leaves m_badInARow as it is.
    if (first || (good && m_fields.empty()))
        return;
    if (!good) {
        ++m_counts.skippedLines;
        ++m_badInARow;
        return;
    }
    m_badInARow = 0;
    ++m_counts.frames;
    if (onFrame)
        onFrame(m_values.data(), m_values.size());
}

std::optional<std::size_t> TextLines::channelFor(std::string_view label, std::size_t place)
{
    // A bare number goes by its place among all fields: in "T:1 5" the 5 is for channel 1.
    if (label.empty())
        return place < std::size_t(WireFormats::MaxChannels) ? std::optional(place) : std::nullopt;
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i] == label)
            return i;
    if (m_labels.size() >= std::size_t(WireFormats::MaxChannels))
        return std::nullopt;
    // A new label names the first channel without a name: labels that a
    // sketch starts printing late name the channels its numbers made.
    m_labels.emplace_back(label);
    return m_labels.size() - 1;
}

bool TextLines::parse(std::string_view line)
{
    // Every field is read before any channel changes: a bad line changes none.
    std::vector<Field>& fields = m_fields;
    fields.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        // Runs of separators count as one: "1,,2" has two fields, not an empty one between.
        if (isSeparator(line[at])) {
            ++at;
            continue;
        }
        std::size_t stop = at;
        while (stop < line.size() && !isSeparator(line[stop]))
            ++stop;
        std::string_view field = line.substr(at, stop - at);
        at = stop;
        std::string_view label;
        if (const std::size_t colon = field.find(':'); colon != std::string_view::npos) {
            label = field.substr(0, colon);
            field.remove_prefix(colon + 1);
            if (label.empty() || label.size() > MaxLabelBytes)
                return false;
        }
        // "T: 5" fails here: the space ends the field, leaving no number after the colon.
        const std::optional<double> value = numberOf(field);
        if (!value)
            return false;
        fields.push_back({label, *value});
    }
    for (std::size_t place = 0; place < fields.size(); ++place) {
        const std::optional<std::size_t> channel = channelFor(fields[place].label, place);
        // Past the channel limit a value is dropped, but the line still counts as good.
        if (!channel)
            continue;
        if (*channel >= m_values.size())
            m_values.resize(*channel + 1, 0.0);
        m_values[*channel] = fields[place].value;
    }
    return true;
}

std::vector<std::string> TextLines::labels() const
{
    std::vector<std::string> labels = m_labels;
    // Pads with empty labels, so that each channel has an entry.
    labels.resize(std::max(labels.size(), m_values.size()));
    return labels;
}
