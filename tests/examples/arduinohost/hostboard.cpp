/*
 * Stands in for the board with state the test owns: written bytes pile up in one vector, and time
 * moves only when the test changes it.
 */
#include "tests/examples/arduinohost/hostboard.h"

#include "Arduino.h"

HostSerial Serial;

namespace HostBoard {
std::vector<std::uint8_t>& written()
{
    static std::vector<std::uint8_t> bytes;
    return bytes;
}
std::function<int(std::uint8_t pin)> reading;
unsigned long now = 0;
}

size_t HostSerial::write(uint8_t b)
{
    HostBoard::written().push_back(b);
    return 1;
}

int analogRead(uint8_t pin)
{
    // Set reading before the sketch runs: calling an empty std::function throws.
    return HostBoard::reading(pin);
}

unsigned long micros()
{
    return HostBoard::now;
}
