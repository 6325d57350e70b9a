#pragma once
// The platform's text-to-integer conversion: optional leading blanks, an
// optional sign, then decimal digits, or hexadecimal digits after "$", "x" or
// "0x" (either case), and nothing after them; the value must fit 32 bits signed.
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> textToInt(std::string_view text);

// Raises ConversionError "'<text>' ist kein gültiger Integerwert" when text does not convert.
std::int32_t parseInteger(const QString& text);
