#pragma once
// The command set: IEEE 488.2's common commands and the scope's tree
// (:RUN, :TRIGger:LEVel, :MEASure:VPP?, :WAVeform:DATA?, ...), run one
// message unit at a time against the instrument. *OPC? and *WAI wait for a
// pending single shot; the session sees to that before it runs them, and
// waits for the action a unit hands back before it runs the next.
#include "remote/scpierrors.h"
#include "remote/scpiinstrument.h"
#include "remote/scpiparser.h"

#include <string>

class ScpiCommands {
public:
    explicit ScpiCommands(ScpiInstrument& instrument)
        : m_instrument(instrument)
    {
    }

    // Runs unit: a query's answer is appended to response, without a line
    // end; a failure goes to errors as SCPI numbers it. An action still to
    // run from the event loop comes back; its error is the caller's to queue.
    ScpiActionTicket run(const ScpiUnit& unit, ScpiErrorQueue& errors, std::string& response);
    // Whether unit has to wait for the pending operation (*OPC?, *WAI).
    static bool waits(const ScpiUnit& unit);

    // "9.91E+37", SCPI's not-a-number, for a figure there is none of.
    static constexpr const char* NotANumber = "9.91E+37";

private:
    ScpiInstrument& m_instrument;
    std::size_t m_waveformSource = 0; // A
    ScpiWaveformFormat m_waveformFormat = ScpiWaveformFormat::Byte;
};
