#pragma once
// The samples' scale as the chart shows it: 256 bits span the reference
// voltage, 5 V unless the user sets the board's own.
#include "base/wireformat.h"

#include <cstdint>

constexpr double FullScaleBits = 256;

// The counts a stream's samples span: 256 from a byte (0..255), 2^bits from
// a word, centred on 0 where the word is signed. The chart shows the span,
// and its counts span the reference voltage.
struct SampleSpan {
    double low = 0;
    double counts = FullScaleBits;
    double high() const { return low + counts - 1; }
    // The trigger level at start: 128 of a byte's.
    double middle() const { return low + counts / 2; }
    friend bool operator==(const SampleSpan& a, const SampleSpan& b) { return a.low == b.low && a.counts == b.counts; }
    friend bool operator!=(const SampleSpan& a, const SampleSpan& b) { return !(a == b); }
};
// The span of a binary format's samples; for text lines (and a stream that
// may be text), whose values are in their own unit, the span to start from
// until values come: analogRead()'s 0..1023, which most sketches print.
SampleSpan spanOf(const WireSettings& settings);
// Whether the span follows the values rather than the format: text lines'.
bool spanFollowsValues(const WireSettings& settings);
// The span that values from low to high take, with room: from 0 up where
// none is below 0, else about 0, to a power of two, at least 16 counts and
// at most 2^31.
SampleSpan spanCovering(double low, double high);
// A sample as 16-bit signed PCM, as a WAV file holds it: the span's middle
// (0 of a signed span) at 0, its counts over the PCM's 65536; and back.
std::int16_t pcmOf(double value, const SampleSpan& span);
double countOf(std::int16_t pcm, const SampleSpan& span);
constexpr double DefaultReferenceVolts = 5;
constexpr double MinReferenceVolts = 0.001;
constexpr double MaxReferenceVolts = 1000;

// One channel's scale in volts. The window owns one a channel and hands it
// to whatever makes a volt figure of that channel's samples.
class VoltScale {
public:
    double referenceVolts() const { return m_referenceVolts; }
    // Clamped to MinReferenceVolts..MaxReferenceVolts.
    void setReferenceVolts(double volts);

    // The counts that span the reference voltage: FullScaleBits for bytes.
    double counts() const { return m_counts; }
    void setCounts(double counts)
    {
        m_counts = counts;
        follow();
    }
    // Values in their own unit (text lines') are their own figures, not volts.
    bool ownUnit() const { return m_ownUnit; }
    void setOwnUnit(bool own)
    {
        m_ownUnit = own;
        follow();
    }
    // What the counts read at full scale: the reference voltage, or in their
    // own unit the counts themselves.
    double fullScale() const { return m_ownUnit ? m_counts : m_referenceVolts; }
    // What follows a figure: " V", or nothing for values in their own unit.
    const char* unitSuffix() const { return m_ownUnit ? "" : " V"; }

    // Volts of a sample value (the value itself in its own unit).
    double voltsOf(double bits) const { return bits * m_perCount; }

private:
    void follow() { m_perCount = m_ownUnit ? 1 : m_referenceVolts / m_counts; }

    double m_referenceVolts = DefaultReferenceVolts;
    double m_counts = FullScaleBits;
    bool m_ownUnit = false;
    double m_perCount = DefaultReferenceVolts / FullScaleBits;
};
