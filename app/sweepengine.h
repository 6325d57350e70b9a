#pragma once
// The trigger and sweep engine: one sample per packet, a trigger when a sample
// is above TriggerLevel and not below the previous idle sample, then
// SweepLength samples recorded as line segments, shown at the last one.
// Chart is anything with Clear(), MoveTo(x, y), LineTo(x, y) and DrawNew().
#include <cstdint>

constexpr std::int32_t SweepLength = 500;

struct SweepState {
    std::uint8_t TriggerLevel = 0;
    std::uint8_t PrevSample = 0; // the sample of the latest packet that left the engine idle
    bool Capturing = false;
    std::int32_t SampleIndex = 0; // samples recorded in this sweep; X of the latest segment
};

inline void resetEngine(SweepState& st)
{
    st.SampleIndex = 0;
    st.PrevSample = 0;
    st.TriggerLevel = 128;
    st.Capturing = false;
}

template <class Chart>
inline void sweepPacket(SweepState& st, std::uint8_t s, Chart& chart)
{
    if (s > st.TriggerLevel && s >= st.PrevSample && !st.Capturing) {
        st.Capturing = true;
        st.SampleIndex = 0;
    }
    if (st.Capturing) {
        ++st.SampleIndex;
        chart.LineTo(double(st.SampleIndex), double(s));
    }
    if (st.SampleIndex >= SweepLength) {
        chart.DrawNew();
        st.SampleIndex = 0;
        st.Capturing = false;
        chart.Clear();
        chart.MoveTo(0.0, double(s));
    }
    if (!st.Capturing)
        st.PrevSample = s;
}
