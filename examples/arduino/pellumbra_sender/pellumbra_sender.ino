// Pellumbra sender: samples analog input A0 and streams it to Pellumbra.
//
// Each sample goes out as two bytes: the sample (the top 8 bits of the 10-bit
// reading, 0..255), then a filler byte that Pellumbra ignores. There is no
// framing: Pellumbra pairs the bytes by count, so send nothing else on this port.
//
// Wiring: the signal to A0, its ground to GND, 0..5 V (0..3.3 V on 3.3 V boards).
// Pellumbra's "Volt" axis reads 0..5 for the 0..255 range.
//
// Rate: at 115200 baud the port carries 11520 bytes a second, 5760 samples a
// second, so one sweep of 500 samples spans about 87 ms. For faster signals
// raise BAUD (and choose the same rate in Pellumbra's baud box); the loop below
// paces the samples so that the port is never overrun.

const long BAUD = 115200;
const unsigned long SAMPLE_MICROS = 1000000UL * 20 / BAUD; // 2 bytes of 10 bits each
const byte FILLER = 0;

unsigned long next;

void setup()
{
  Serial.begin(BAUD);
  next = micros();
}

void loop()
{
  while ((long)(micros() - next) < 0) {
  }
  next += SAMPLE_MICROS;
  const byte sample = analogRead(A0) >> 2;
  Serial.write(sample);
  Serial.write(FILLER);
}
