/*
 * Converts text to a signed 32-bit number in one pass from left to right. textToInt finds sign and
 * base, then gathers digits as digitValue allows them, and gives an empty optional on failure.
 * parseInteger hands it UTF-8 and turns that failure into an exception.
 */
#include "app/parseinteger.h"

#include "base/exception.h"

#include <QCoreApplication>

namespace {
int digitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // A letter is no digit in base 10: 'a' gives 10, which is not below 10, so the result is -1.
    return v < base ? v : -1;
}
}

std::optional<std::int32_t> textToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix without digits, such as "-" or "0x", fails here, as does empty text.
    if (i == text.size())
        return std::nullopt;

    // The magnitude may reach 2^31 only for a negative value.
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        magnitude = magnitude * base + d;
        // Checked after each digit, so magnitude is at most 2^31 before the next step and cannot
        // overflow 64 bits. "0x80000000" fails, "-0x80000000" passes.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t parseInteger(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (const auto value = textToInt(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))))
        return *value;
    throw ConversionError(
        QCoreApplication::translate("ParseInteger", "'%1' ist kein gültiger Integerwert").arg(text).toStdString());
}
