/*
 * Takes a line apart into units at ';', each unit into a header and parameters, and the header
 * into nodes at ':'. parseScpiMessage() carries the branch from unit to unit, which lets a header
 * continue where the previous one stood, and stops at the first error with the units before it
 * kept. mnemonicMatches() and scpiNumber() then interpret nodes and parameters for the commands.
 */
#include "remote/scpiparser.h"

#include "remote/scpierrors.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the caller's text and lasts no longer than that.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}
}

std::string scpiUpper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

namespace {
// Splits text at separator outside quoted strings; false on an open quote.
bool splitOutsideQuotes(std::string_view text, char separator, std::vector<std::string_view>& parts)
{
    // Holds the character that opened the string, so the other kind of quote inside it is plain
    // text.
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0; // a doubled quote closes and opens again
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when empty: "RUN;" gives two parts, and an empty text gives one.
    parts.push_back(text.substr(start));
    return quote == 0;
}

bool isMnemonic(std::string_view text)
{
    if (text.empty() || text.size() > 64 || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// The header (without '?') into unit's path; its error, or 0.
int parseHeader(std::string_view header, std::vector<std::string>& branch, ScpiUnit& unit)
{
    // Leaves branch alone, so in "TRIG:LEV 5;*OPC?;SLOP POS" the last unit still belongs to TRIG.
    if (!header.empty() && header.front() == '*') {
        if (!isMnemonic(header.substr(1)))
            return ScpiError::Syntax;
        unit.path = {scpiUpper(header)};
        return 0;
    }
    const bool fromRoot = !header.empty() && header.front() == ':';
    if (fromRoot)
        header.remove_prefix(1);
    std::vector<std::string_view> nodes;
    // The result can be ignored: a quote in a node fails isMnemonic().
    splitOutsideQuotes(header, ':', nodes);
    for (const std::string_view node : nodes)
        if (!isMnemonic(node))
            return header.empty() ? ScpiError::Command : ScpiError::Syntax;
    if (!fromRoot)
        unit.path = branch;
    for (const std::string_view node : nodes)
        unit.path.push_back(scpiUpper(node));
    // Drops the last node: after "TRIG:LEV" the branch is TRIG, and "SLOP" becomes TRIG:SLOP. A
    // leading ':' starts from the root instead. There is at least one node here, so end() - 1 is
    // valid.
    branch.assign(unit.path.begin(), unit.path.end() - 1);
    return 0;
}

int parseParameters(std::string_view text, ScpiUnit& unit)
{
    // Needed because splitting an empty text gives one empty part, which would count as a syntax
    // error below, as in "1,,2".
    if (text.empty())
        return 0;
    std::vector<std::string_view> parameters;
    if (!splitOutsideQuotes(text, ',', parameters))
        return ScpiError::Syntax;
    for (const std::string_view parameter : parameters) {
        const std::string_view p = trimmed(parameter);
        if (p.empty())
            return ScpiError::Syntax;
        unit.parameters.emplace_back(p);
    }
    return 0;
}

// One unit into unit; its error, or 0. branch is the previous unit's.
int parseUnit(std::string_view text, std::vector<std::string>& branch, ScpiUnit& unit)
{
    std::size_t headerEnd = 0;
    while (headerEnd < text.size() && !isSpace(text[headerEnd]))
        ++headerEnd;
    std::string_view header = text.substr(0, headerEnd);
    for (const char c : header)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return ScpiError::InvalidCharacter;
    // The '?' has to touch the header; after a space it would be read as a parameter.
    if (!header.empty() && header.back() == '?') {
        unit.query = true;
        header.remove_suffix(1);
    }
    if (const int error = parseHeader(header, branch, unit))
        return error;
    return parseParameters(trimmed(text.substr(headerEnd)), unit);
}
}

ScpiMessage parseScpiMessage(std::string_view line)
{
    ScpiMessage message;
    std::vector<std::string_view> texts;
    // An open quote is not reported here; it stays in the last unit, whose parsing fails on it.
    splitOutsideQuotes(line, ';', texts);
    std::vector<std::string> branch;
    for (const std::string_view text : texts) {
        const std::string_view unitText = trimmed(text);
        if (unitText.empty()) {
            // A line of white space is no command; an empty unit between two is.
            if (texts.size() > 1)
                message.error = ScpiError::Syntax;
            if (message.error)
                break;
            continue;
        }
        ScpiUnit unit;
        message.error = parseUnit(unitText, branch, unit);
        if (message.error)
            break;
        message.units.push_back(std::move(unit));
    }
    return message;
}

bool mnemonicMatches(std::string_view typed, std::string_view pattern, int* suffix)
{
    const bool numbered = !pattern.empty() && pattern.back() == '#';
    if (numbered) {
        pattern.remove_suffix(1);
        std::size_t digits = typed.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(typed[digits - 1])))
            --digits;
        const std::string_view number = typed.substr(digits);
        // At most three digits, which keeps the conversion within an int.
        if (number.size() > 3)
            return false;
        // "CHAN2" against "CHANnel#" gives 2, and "CHAN" gives 1. This is set before the name is
        // compared, so it means something only when the result is true.
        if (suffix)
            *suffix = number.empty() ? 1 : std::atoi(std::string(number).c_str());
        typed = typed.substr(0, digits);
    }
    std::size_t capitals = 0;
    while (capitals < pattern.size() && std::isupper(static_cast<unsigned char>(pattern[capitals])))
        ++capitals;
    // Either the short or the full form: for "TRIGger" these are "TRIG" and "TRIGGER", but not
    // "TRIGG". typed must already be in upper case.
    return typed == pattern.substr(0, capitals) || typed == scpiUpper(pattern);
}

std::optional<ScpiNumber> scpiNumber(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1); // from_chars takes a minus only
    if (text.empty() || text.size() > 64
        || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' || text.front() == '.'))
        return std::nullopt;
    // SCPI's numbers have a point, whatever the locale the window runs in.
    double value = 0;
    const auto [end, error]
        = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Also refuses "-inf", which passes the check of the first character and which from_chars
    // accepts.
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    // What follows the number is the unit: "10 mV" gives 10 and "MV", while "5V2" fails on its
    // digit.
    const std::string_view unit = trimmed(text.substr(std::size_t(end - text.data())));
    for (const char c : unit)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return std::nullopt;
    return ScpiNumber {value, scpiUpper(unit)};
}
