#pragma once
// The command line: pellumbra [OPTION]..., each option a row of its kind
// (declared at the head of mainwindowfeatures.cpp, where the features are
// made), beside those the window reads itself: --port, --baud, --frame,
// --reconnect[=path], --reference FILE..., --record, --replay, --scpi [PORT],
// --scpi-listen ADDR, --help and --version. `pellumbra --help` lists them all.
#include "scope/masktest.h"
#include "scope/mathchannel.h"
#include "scope/sweepaverage.h"
#include "scope/sweepengine.h"
#include "scope/sweephistory.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct StartOptions {
    std::optional<QString> port = std::nullopt; // as if typed into the port box and the box left
    std::optional<QString> baud = std::nullopt; // likewise for the baud box
    // The "Extras" menu's settings.
    std::optional<TriggerMode> trigger = std::nullopt;
    int hysteresis = 0; // bits
    int holdoff = 0; // samples
    int length = SweepEngine::DefaultLength; // samples
    int preTrigger = 0; // per cent
    std::optional<double> sampleRate = std::nullopt; // samples a second
    std::optional<double> referenceVolts = std::nullopt;
    std::optional<int> level = std::nullopt; // the trigger slider's
    // The flags that are on, by their names in flagOptions(): "start" (Start,
    // once the window is shown), "remember" ("Einstellungen merken"), ...
    std::set<std::string, std::less<>> flags = {};
    bool reconnect = false; // "Automatisch verbinden"
    bool reconnectByName = false; // ... "auch nach Namen" (--reconnect=path)
    std::optional<std::pair<int, int>> cursors = std::nullopt; // on, at these sample positions
    std::optional<int> average = std::nullopt; // sweeps in the mean; none: off
    int maskTolerance = Mask::DefaultTolerance; // bits, "Maskentest"'s
    int maskTimeTolerance = 0; // samples
    int history = 0; // sweeps kept to look back at; 0: none ("Sweeps behalten" off)
    std::optional<int> persistence = std::nullopt; // "Nachleuchten": 8, 64 or 0 for unending
    std::optional<QString> record = std::nullopt; // a new WAV file to record to
    std::optional<QString> replay = std::nullopt; // a WAV file to play instead of a port
    bool replayFastest = false;
    bool english = false; // --language en; German without
    int channels = 1; // 2: "Zwei Kanäle"
    int triggerSource = 0; // --trigger-source: 0 for A, 1 for B, 2 to 7 for C to H
    std::optional<int> xyAcross = std::nullopt; // XY's channels likewise; none: A across, B up
    std::optional<int> xyUp = std::nullopt;
    std::optional<int> mathFirst = std::nullopt; // the channels Rechnen takes; none: A and B
    std::optional<int> mathSecond = std::nullopt;
    std::optional<int> referenceChannel = std::nullopt; // the channel "Referenz speichern" keeps; none: A
    MathOperation math = MathOperation::Off; // "Rechnen"
    int mathWindow = MathChoice().window; // samples of its moving average
    std::optional<double> mathCorner = std::nullopt; // Hz of its low- and high-pass
    std::optional<double> referenceVoltsB = std::nullopt; // "Referenzspannung B"; none: as A's
    QStringList references = {}; // files loaded as reference traces; never remembered
    std::optional<std::pair<int, int>> levelCursors = std::nullopt; // "Spannungscursor" on, at these bits
    std::optional<int> scpiPort = std::nullopt; // "Fernsteuerung (SCPI)" on this port; never remembered
    QString scpiListen = {}; // the address it listens on; empty: loopback
    // "Datenformat": how the board sends its samples (a WireFormat), the
    // sync word before each frame (in hex) and the check after it (a Checksum).
    std::optional<int> format = std::nullopt;
    std::optional<int> bits = std::nullopt;
    std::optional<QString> frame = std::nullopt;
    std::optional<int> checksum = std::nullopt;

    // A flag by its name; a name that no row of flagOptions() has is a fault
    // of the program (std::logic_error).
    bool isOn(std::string_view flag) const;
    void setOn(std::string_view flag, bool on);
};

// Each option below is declared once, as a row of its kind: its name, its
// help, what it takes and the field it sets, and where the window holds it.
// The window is set and read through that holder alone.

// The options that are a flag alone, on in StartOptions::flags by name;
// kept: stored with the remembered settings. Where an on/off item of the
// window holds the option (its object name in item), it is checked while the
// option is on, or, with shownOff, while it is off (--hide-a: "Kanal A
// zeigen").
// itemHelp is the item's tooltip (German, in the context "ControlHelp").
struct FlagOption {
    const char* name;
    const char* help;
    bool kept;
    const char* item = nullptr;
    const char* itemHelp = nullptr;
    bool shownOff = false;
};
const std::vector<FlagOption>& flagOptions();

// Where the window holds an option's value: the property of the object so
// named, which is unset (an invalid QVariant) while the option is.
struct OptionHolder {
    const char* object;
    const char* property;
};

// The options that take one number in a range: its value's name and the
// range. All are kept with the remembered settings; a field that is optional
// only when set. An option left unset leaves its holder as it is.
struct NumberOption {
    const char* name;
    const char* help;
    const char* valueName;
    double low;
    double high;
    std::variant<int StartOptions::*, std::optional<int> StartOptions::*, std::optional<double> StartOptions::*> field;
    OptionHolder holder;
};
const std::vector<NumberOption>& numberOptions();

// The options that take one of a few words, each standing for a value of
// the field (and of the holder's property, as a whole number). A choice is
// taken in any case. Kept: stored with the remembered settings, unless the
// field holds what it holds without the option.
struct Choice {
    const char* text;
    int value;
};
struct ChoiceOption {
    const char* name;
    const char* help;
    std::vector<Choice> choices;
    std::variant<bool StartOptions::*, int StartOptions::*, std::optional<TriggerMode> StartOptions::*,
        MathOperation StartOptions::*, std::optional<int> StartOptions::*>
        field;
    bool kept;
    OptionHolder holder;
};
const std::vector<ChoiceOption>& choiceOptions();
// The value option's field holds in options, as its holder takes it; none while unset.
std::optional<int> choiceValue(const ChoiceOption& option, const StartOptions& options);
void setChoiceValue(const ChoiceOption& option, StartOptions& options, int value);

// The options that take two whole numbers "A,B" from 0 to high, what
// describing them in a refusal; all kept. The holder's property is a point
// (A, B) while they are given.
struct PairOption {
    const char* name;
    const char* help;
    int low;
    int high;
    const char* what;
    std::optional<std::pair<int, int>> StartOptions::*field;
    OptionHolder holder;
};
const std::vector<PairOption>& pairOptions();

struct CommandLine {
    StartOptions options;
    // Set when the program ends at once: --help and --version (0, text for
    // stdout), or a refused option (2, one line for stderr).
    std::optional<int> exitCode;
    QString output;
};

// Needs a QCoreApplication for the program's name in the help text.
CommandLine parseCommandLine(const QStringList& arguments);
