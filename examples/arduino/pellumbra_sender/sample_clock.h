// The sender's pace: samples due at exactly baud / 20 a second (two bytes of
// ten bits each) on the board's 32-bit microsecond clock. The period's
// fraction is carried, so the rate holds over hours. A board that falls a
// little behind (one slow read) catches up; one that falls further behind
// (the rate is more than the board can sample and send) starts afresh from
// now instead of chasing a lag that only grows.
// Plain C++ without the Arduino library, so that it is tested on the host too.
#ifndef PELLUMBRA_SAMPLE_CLOCK_H
#define PELLUMBRA_SAMPLE_CLOCK_H

#include <stdint.h>

class SampleClock {
public:
    // How far behind the board may fall and still catch up, in periods: the
    // serial port's 64-byte send buffer holds 32 samples.
    static const uint32_t CatchUpPeriods = 32;

    explicit SampleClock(uint32_t baud)
        : m_baud(baud),
          m_whole(BitsPerSecondPeriod / baud),
          m_remainder(BitsPerSecondPeriod % baud)
    {
    }

    // The first sample is due at now.
    void start(uint32_t now)
    {
        m_next = now;
        m_carried = 0;
    }

    // Whether a sample is due at now; when it is, the next one is scheduled.
    bool due(uint32_t now)
    {
        // The signed difference holds across the clock's wrap, as long as the
        // lag stays far below 2^31 microseconds, which the restart sees to.
        const int32_t lag = (int32_t)(now - m_next);
        if (lag < 0)
            return false;
        if ((uint32_t)lag > CatchUpPeriods * m_whole) {
            ++m_restarts;
            start(now);
        }
        m_next += m_whole;
        m_carried += m_remainder;
        if (m_carried >= m_baud) {
            m_carried -= m_baud;
            ++m_next;
        }
        return true;
    }

    // How often the board fell too far behind and started afresh.
    uint32_t restarts() const { return m_restarts; }

private:
    // Microseconds of one sample times the bit rate: 20 bits.
    static const uint32_t BitsPerSecondPeriod = 20000000UL;

    uint32_t m_baud;
    uint32_t m_whole; // whole microseconds of a period
    uint32_t m_remainder; // its fraction, in 1/baud microseconds
    uint32_t m_next = 0; // when the next sample is due
    uint32_t m_carried = 0; // the fractions carried so far, below baud
    uint32_t m_restarts = 0;
};

#endif
