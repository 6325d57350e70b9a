// The little of an Arduino board that the example sketches use, on the host:
// Serial is the core's own Print (compiled from the installed Arduino core)
// writing into a buffer, analogRead() plays the readings a test gives, and
// micros() is a clock the test moves. Only for the sketches' tests.
#ifndef PELLUMBRA_HOST_ARDUINO_H
#define PELLUMBRA_HOST_ARDUINO_H

#include "Print.h"

#include <stddef.h>
#include <stdint.h>

typedef uint8_t byte;

const uint8_t A0 = 14;
const uint8_t A1 = 15;

class HostSerial : public Print {
public:
    void begin(long baud) { m_baud = baud; }
    size_t write(uint8_t b) override;
    using Print::write;
    long baud() const { return m_baud; }

private:
    long m_baud = 0;
};
extern HostSerial Serial;

int analogRead(uint8_t pin);
unsigned long micros();

#endif
