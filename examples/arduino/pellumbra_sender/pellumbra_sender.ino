// Pellumbra sender: samples analog input A0 and streams it to Pellumbra.
//
// Each sample goes out as two bytes: the sample (the top 8 bits of the 10-bit
// reading, 0..255), then a filler byte that Pellumbra ignores (or, with
// SECOND_INPUT named below, the second input's sample). There is no
// framing: Pellumbra pairs the bytes by count, so send nothing else on this port.
//
// Wiring: the signal to A0, its ground to GND.
// THE INPUT TAKES 0..5 V ONLY (0..3.3 V on 3.3 V boards): no negative voltage
// and nothing above the board's supply, or the board is damaged. An AC signal
// needs an offset divider first (two equal resistors from 5 V and GND to A0,
// the signal through a capacitor to A0).
// Pellumbra's "Volt" axis reads 0..5 for the 0..255 range (see its
// "Referenzspannung" for 3.3 V boards).
//
// Rate: at 115200 baud the port carries 11520 bytes a second, exactly 5760
// samples a second (SampleClock carries the period's fraction), so one sweep
// of 500 samples spans about 87 ms.
// Limits on an Uno (16 MHz): analogRead() takes about 112 us, so at most about
// 8900 samples a second, less than 230400 baud asks for (11520). Above what
// the board can do, the clock starts afresh whenever it falls behind, and the
// rate is simply the board's best. To go faster, raise the ADC's clock (the
// prescaler: ADCSRA = (ADCSRA & ~7) | 4 gives 16, about 16 us a reading at
// some loss of accuracy) or run the ADC free-running and read ADCH in its
// interrupt; then raise BAUD and choose the same rate in Pellumbra's baud box.
//
// Two channels: name a second input below and its sample goes out as the
// second byte (channel B) instead of the filler. Wire its signal to that pin
// with the same limits as A0 (0..5 V, grounds joined). Two readings at the
// ADC's default clock (prescaler 128) take about 224 us, more than the
// 173.6 us a sample has at 5760 a second, so the sketch then runs the ADC at
// prescaler 64 (250 kHz, about 56 us a reading): both fit with room for the
// writes, and the top 8 bits that are sent lose nothing at that clock. B is
// read about 56 us after A, a third of a sample at 5760 a second.
// #define SECOND_INPUT A1
#include "sample_clock.h"

const long BAUD = 115200;
const byte FILLER = 0;

SampleClock sampleClock(BAUD);

void setup()
{
  Serial.begin(BAUD);
#ifdef SECOND_INPUT
  ADCSRA = (ADCSRA & ~7) | 6; // prescaler 64
#endif
  sampleClock.start(micros());
}

void loop()
{
  while (!sampleClock.due(micros())) {
  }
  const byte sample = analogRead(A0) >> 2;
#ifdef SECOND_INPUT
  const byte second = analogRead(SECOND_INPUT) >> 2;
#else
  const byte second = FILLER;
#endif
  Serial.write(sample);
  Serial.write(second);
}
