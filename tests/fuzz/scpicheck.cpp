/*
 * Feeds a ScpiSession with the input in equal chunks and drains its answers after each one, with a
 * FakeInstrument standing behind it. A pending single shot can hold the session back, so every
 * chunk is drained twice, before and after the shot is marked as done. At the end the settings
 * must lie in the engine's ranges, and an identity query must still be answered as the very last
 * output. An empty string means that all of this held.
 */
#include "tests/fuzz/scpicheck.h"

#include "remote/scpisession.h"
#include "scope/sweepengine.h"

#include <algorithm>

void FakeInstrument::reset()
{
    *this = FakeInstrument {};
    // Counted after the assignment, which sets the counters back to 0 along with the settings and
    // drops the sweep.
    ++resets;
}

void FakeInstrument::single()
{
    mode = ScpiSweepMode::Single;
    singlePending = true;
}

std::optional<double> FakeInstrument::measure(Figure figure, Channel channel) const
{
    // The interface makes measure() const, yet the tests want to know the channel asked for.
    const_cast<FakeInstrument*>(this)->measured = channel;
    if (figure == Figure::RiseTime)
        return std::nullopt;
    return double(figure) + 0.5;
}

void FakeInstrument::showSweep(std::size_t count)
{
    Sweep shown;
    for (std::size_t i = 0; i < count; ++i) {
        // Each value appears twice: samples 0 and 1 are 0, samples 498 and 499 are 249.
        shown.samples.push_back(std::uint8_t(i / 2 % 250));
        if (two)
            shown.samplesB.push_back(std::uint8_t(255 - i / 2 % 250));
    }
    shown.firstPosition = 0;
    shown.triggerPosition = 50;
    sweep = std::move(shown);
}

namespace {
// Runs all the session can and collects its answers; only their end is kept.
std::string drain(ScpiSession& session, std::string& sent)
{
    // work() may stop with answers still unsent, so both conditions are needed. Emptying the
    // output in each round lets the session go on.
    while (session.work(50) || !session.output().empty()) {
        if (session.output().size() > ScpiSession::MaxOutput + (std::size_t(1) << 20))
            return "unsent answers beyond the bound: " + std::to_string(session.output().size());
        sent += session.output();
        session.output().clear();
        // The tail is enough for the identity check and keeps memory bounded on long inputs.
        if (sent.size() > 4096)
            sent.erase(0, sent.size() - 4096);
    }
    return {};
}
}

std::string checkScpi(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    FakeInstrument instrument;
    instrument.showSweep();
    ScpiSession session(instrument);
    // From 1 byte (data[0] is 0) to 9436 (255 * 37 + 1); the + 1 keeps the loop advancing.
    const std::size_t chunk = std::size_t(data[0]) * 37 + 1;
    std::string sent;
    for (std::size_t at = 1; at < size; at += chunk) {
        session.receive(reinterpret_cast<const char*>(data + at), std::min(chunk, size - at));
        if (std::string fault = drain(session, sent); !fault.empty())
            return fault;
        instrument.singlePending = false; // the single shot comes
        if (std::string fault = drain(session, sent); !fault.empty())
            return fault;
    }
    if (instrument.level < 0 || instrument.level > 255)
        return "level " + std::to_string(instrument.level);
    if (instrument.samples < SweepEngine::MinLength || instrument.samples > SweepEngine::MaxLength)
        return "length " + std::to_string(instrument.samples);
    if (instrument.percent < 0 || instrument.percent > SweepEngine::MaxPreTrigger)
        return "pre-trigger " + std::to_string(instrument.percent);
    // The leading newline ends a line the input may have left open, which would otherwise swallow
    // the query.
    const std::string identity = "\n*IDN?\n";
    session.receive(identity.data(), identity.size());
    // Every single shot still asked for comes, one after the other.
    do {
        instrument.singlePending = false;
        if (std::string fault = drain(session, sent); !fault.empty())
            return fault;
    } while (session.waiting());
    const std::string expected = "Pellumbra,Serial Scope,0,9.8.7\n";
    // The size is compared first, because the unsigned subtraction would wrap on a shorter answer.
    if (sent.size() < expected.size() || sent.compare(sent.size() - expected.size(), expected.size(), expected) != 0)
        return "*IDN? after the input is not answered last";
    return {};
}
