#pragma once
// SCPI program messages, one line each: message units apart by ';', a
// header of mnemonics apart by ':', '?' for a query, then parameters after
// white space, apart by ','. A header with a leading ':' starts at the root;
// one without, after a ';', goes on in the previous unit's branch
// (":TRIG:LEV 100;SLOP POS"). Common commands ("*IDN?") stand outside the
// tree and leave the branch as it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScpiUnit {
    // The header's mnemonics in capitals, the branch filled in; a common
    // command's one entry keeps its '*'.
    std::vector<std::string> path;
    bool query = false;
    std::vector<std::string> parameters; // trimmed; a quoted string keeps its quotes
};

struct ScpiMessage {
    std::vector<ScpiUnit> units;
    // The first unit that could not be read: the units before it run, the
    // rest of the line is dropped; 0 when all were read.
    int error = 0;
};

ScpiMessage parseScpiMessage(std::string_view line);

// text in capitals, as headers and character data are compared.
std::string scpiUpper(std::string_view text);

// Whether a typed mnemonic (in capitals) is pattern's short form, its
// capitals, or its long form: "TRIG" and "TRIGGER" for "TRIGger". A pattern
// ending in '#' takes a number after it, 1 where none is typed (suffix).
bool mnemonicMatches(std::string_view typed, std::string_view pattern, int* suffix = nullptr);

// A decimal number with an optional unit after it ("2.5", "2.5V", "2500 mV",
// "1e3"): the value and the unit in capitals; none when it is not one.
struct ScpiNumber {
    double value;
    std::string unit;
};
std::optional<ScpiNumber> scpiNumber(std::string_view text);
