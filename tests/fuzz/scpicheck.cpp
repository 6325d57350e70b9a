/*
 * Plays an instrument that keeps whatever it is told, and drives a session against it with chunks
 * of arbitrary bytes. The session's commands change the fake's fields or ask for actions, whose
 * tickets the session and the fake share; finishActions() completes them and so lets a waiting
 * session go on. checkScpi() therefore alternates receiving, draining the answers and finishing
 * actions. At the end it checks the settings left behind and that one more query is still
 * answered.
 */
#include "tests/fuzz/scpicheck.h"

#include "remote/scpisession.h"
#include "scope/masktest.h"
#include "scope/sweepaverage.h"
#include "scope/sweepengine.h"

#include <algorithm>
#include <memory>

void FakeInstrument::reset()
{
    // What waits stays waiting: a reset does not undo an action asked for.
    const FakeInstrument kept = std::move(*this);
    *this = FakeInstrument {};
    // The tickets are copied as shared pointers, so a session waiting on one still sees it done.
    // The other fields, the sweep and the run and stop counts among them, are back at their
    // defaults.
    resets = kept.resets + 1;
    actionsWait = kept.actionsWait;
    actionError = kept.actionError;
    actions = kept.actions;
}

ScpiActionTicket FakeInstrument::act(int& count)
{
    ++count;
    auto action = std::make_shared<ScpiAction>();
    if (actionsWait)
        actions.push_back(action);
    else
        action->done = true;
    return action;
}

void FakeInstrument::finishActions()
{
    for (const auto& action : actions) {
        action->error = actionError;
        action->detail = actionError ? "no port" : "";
        action->done = true;
    }
    actions.clear();
}

ScpiActionTicket FakeInstrument::single()
{
    mode = ScpiSweepMode::Single;
    singlePending = true;
    // Single shots have no counter, so act() gets a throwaway one. finishActions() completes the
    // ticket but leaves singlePending set; whoever plays the instrument clears that separately.
    int singles = 0;
    return act(singles);
}

ScpiReading FakeInstrument::measure(Figure figure, std::size_t channel) const
{
    const_cast<FakeInstrument*>(this)->measured = channel;
    if (figure == Figure::RiseTime)
        return {};
    if (figure == Figure::FallTime)
        return {2e-3, true};
    // The half tells the figures apart: the frequency, index 0, reads 0.5.
    return {double(figure) + 0.5};
}

void FakeInstrument::showSweep(std::size_t count)
{
    Sweep shown;
    for (std::size_t i = 0; i < count; ++i) {
        // Each value comes twice: samples 0 and 1 are 0, 498 and 499 are 249, and from 500 on the
        // ramp starts again.
        shown.samples.push_back(std::uint8_t(i / 2 % 250));
        if (two)
            shown.samplesB.push_back(std::uint8_t(255 - i / 2 % 250));
    }
    shown.firstPosition = 0;
    // Fifty samples lie before the trigger, which at 1000 samples a second is 0.05 s.
    shown.triggerPosition = 50;
    sweep = std::move(shown);
}

namespace {
// Runs all the session can and collects its answers; only their end is kept.
std::string drain(ScpiSession& session, std::string& sent)
{
    // Output may remain when work() has nothing more to do, and emptying it may let the session go
    // on, so both must be exhausted.
    while (session.work(50) || !session.output().empty()) {
        // The extra 1 MiB leaves room for an answer that runs past the bound.
        if (session.output().size() > ScpiSession::MaxOutput + (std::size_t(1) << 20))
            return "unsent answers beyond the bound: " + std::to_string(session.output().size());
        sent += session.output();
        session.output().clear();
        if (sent.size() > 4096)
            sent.erase(0, sent.size() - 4096);
    }
    return {};
}
}

namespace {
// A setting the commands left beyond what they may set; empty when none.
std::string settingsFault(const FakeInstrument& instrument)
{
    // The fake stores values unchecked, so one out of range here came through the session.
    if (instrument.level < 0 || instrument.level > 255)
        return "level " + std::to_string(instrument.level);
    if (instrument.samples < SweepEngine::MinLength || instrument.samples > SweepEngine::MaxLength)
        return "length " + std::to_string(instrument.samples);
    if (instrument.percent < 0 || instrument.percent > SweepEngine::MaxPreTrigger)
        return "pre-trigger " + std::to_string(instrument.percent);
    if (instrument.tolerance < 0 || instrument.tolerance > Mask::MaxTolerance)
        return "mask tolerance " + std::to_string(instrument.tolerance);
    if (instrument.averages < SweepAverage::MinCount || instrument.averages > SweepAverage::MaxCount)
        return "averages " + std::to_string(instrument.averages);
    if (instrument.masking && !instrument.maskMade)
        return "a mask test on without a mask";
    return {};
}
}

std::string checkScpi(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    FakeInstrument instrument;
    instrument.showSweep();
    // An odd first byte: actions run later, and a chunk with an odd first
    // byte ends with the client gone and a new one in its place, while its
    // actions are still to run.
    instrument.actionsWait = (data[0] & 1) != 0;
    auto session = std::make_unique<ScpiSession>(instrument);
    // From 1 byte (first byte 0) to 9436 (255 * 37 + 1); the 1 keeps the loop moving.
    const std::size_t chunk = std::size_t(data[0]) * 37 + 1;
    std::string sent;
    for (std::size_t at = 1; at < size; at += chunk) {
        session->receive(reinterpret_cast<const char*>(data + at), std::min(chunk, size - at));
        if (std::string fault = drain(*session, sent); !fault.empty())
            return fault;
        if (instrument.actionsWait && (data[at] & 1) != 0)
            session = std::make_unique<ScpiSession>(instrument);
        // After a change of client this completes tickets the old session left behind.
        instrument.finishActions();
        instrument.singlePending = false; // the single shot comes
        if (std::string fault = drain(*session, sent); !fault.empty())
            return fault;
    }
    if (std::string fault = settingsFault(instrument); !fault.empty())
        return fault;
    // The leading newline ends a line the input may have left unfinished, which would otherwise
    // swallow the query.
    const std::string identity = "\n*IDN?\n";
    session->receive(identity.data(), identity.size());
    // Every action and single shot still asked for comes, one after the other.
    do {
        // Finishing one action can let the session reach the next command that waits, so this
        // repeats until none does.
        instrument.finishActions();
        instrument.singlePending = false;
        if (std::string fault = drain(*session, sent); !fault.empty())
            return fault;
    } while (session->waiting());
    const std::string expected = "Pellumbra,Serial Scope,0,9.8.7\n";
    // The size is compared first because the subtraction would wrap around on a shorter text.
    if (sent.size() < expected.size() || sent.compare(sent.size() - expected.size(), expected.size(), expected) != 0)
        return "*IDN? after the input is not answered last";
    return {};
}
