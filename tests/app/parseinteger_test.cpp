// The text-to-integer conversion of the baud box: a table, and a differential
// fuzz against a small reference model built from strtoll.
#include "app/parseinteger.h"
#include "base/exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {
// Checks the conversion of typed text to a 32-bit integer in three ways: against a table, by the
// exception raised for bad text, and against a second implementation on random texts. textToInt
// reports failure as an empty optional, while parseInteger throws with the text in its message.
struct Case {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(ParseInteger, Table)
{
    // Leading spaces are allowed, tabs and trailing spaces are not. A sign goes before the hex
    // prefix, so "-$10" is -16 but "$-5" is refused. Both ends of the range appear with the first
    // value beyond them.
    const Case cases[] = {{"115200", 115200}, {"0", 0}, {"-1", -1}, {"+42", 42}, {"   7", 7}, {"1000000", 1000000},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt}, {"$1C200", 115200}, {"x1c200", 115200},
        {"X10", 16}, {"0x10", 16}, {"0XfF", 255}, {"-$10", -16}, {"$7FFFFFFF", 2147483647}, {"$80000000", std::nullopt},
        {"-$80000000", INT32_MIN}, {"", std::nullopt}, {" ", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
        {"$", std::nullopt}, {"0x", std::nullopt}, {"abc", std::nullopt}, {"12 ", std::nullopt}, {"1 2", std::nullopt},
        {"12a", std::nullopt}, {"1.5", std::nullopt}, {"\t5", std::nullopt}, {"--5", std::nullopt},
        {"+-5", std::nullopt}, {"$-5", std::nullopt}, {"0x-5", std::nullopt}, {"1e3", std::nullopt}, {"00012", 12},
        {"$g", std::nullopt}, {"\xD9\xA1", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(textToInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(ParseInteger, RaisesConvertErrorWithTheUnchangedText)
{
    for (const char* text : {"abc", "", " 12 "}) {
        try {
            parseInteger(QString::fromUtf8(text));
            // Reached only if nothing was thrown.
            FAIL() << text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), std::string("'") + text + "' ist kein g\xC3\xBCltiger Integerwert");
        }
    }
    EXPECT_EQ(parseInteger(QStringLiteral("921600")), 921600);
}

// Reference: the grammar checked character by character, the value by strtoll.
std::optional<std::int32_t> reference(const std::string& s)
{
    // Covers the empty text and one of spaces only.
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    std::string sign;
    if (s[i] == '+' || s[i] == '-')
        sign = s[i++] == '-' ? "-" : "";
    int base = 10;
    if (s.compare(i, 1, "$") == 0 || s.compare(i, 1, "x") == 0 || s.compare(i, 1, "X") == 0)
        base = 16, i += 1;
    else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0)
        base = 16, i += 2;
    const std::string digits = s.substr(std::min(i, s.size()));
    if (digits.empty() || digits.size() > 40)
        return std::nullopt;
    // Checked before strtoll, which would itself accept a sign or blanks after the prefix and stop
    // quietly at the first wrong character.
    for (char c : digits)
        if (!(base == 10 ? std::isdigit(static_cast<unsigned char>(c)) : std::isxdigit(static_cast<unsigned char>(c))))
            return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success.
    errno = 0;
    // The sign is joined before converting, so -2147483648 stays in range.
    const long long v = std::strtoll((sign + digits).c_str(), nullptr, base);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

TEST(ParseInteger, AgreesWithReferenceOnRandomTexts)
{
    // A fixed seed lets a failing text come up again on the next run.
    std::mt19937 rng(20261216);
    const std::string alphabet = " +-$xX0123456789aAfFgz.";
    for (int n = 0; n < 200000; ++n) {
        std::string s;
        // Length 0 gives the empty text, and ten or more digits can exceed the range.
        const int length = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int k = 0; k < length; ++k)
            s += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        ASSERT_EQ(textToInt(s), reference(s)) << "'" << s << "'";
    }
}
}
