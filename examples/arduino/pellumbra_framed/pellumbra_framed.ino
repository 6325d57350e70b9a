// Pellumbra framed words: sends the full 10-bit reading of A0 in frames of
// the sync word 0xAA 0x55, the reading low byte first, and the sum of the
// reading's two bytes (mod 256). A lost or damaged byte costs one frame, not
// the picture. Start Pellumbra with
//   --format u16le --bits 10 --frame AA55 --checksum sum8
//
// Wiring: the signal to A0, its ground to GND.
// THE INPUT TAKES 0..5 V ONLY (0..3.3 V on 3.3 V boards): no negative voltage
// and nothing above the board's supply, or the board is damaged.
//
// Rate: a frame is 5 bytes, 50 bits at 10 bits a byte; at 115200 baud a
// PERIOD_US of 500 us (2000 frames a second, 10000 bytes) leaves room.

const long BAUD = 115200;
const unsigned long PERIOD_US = 500;
const byte SYNC[] = {0xAA, 0x55};

unsigned long due;

void setup()
{
  Serial.begin(BAUD);
  due = micros();
}

void loop()
{
  const unsigned long now = micros();
  if ((long)(now - due) < 0)
    return;
  due += PERIOD_US;
  // Fallen far behind: start afresh rather than rush.
  if ((long)(now - due) > (long)(10 * PERIOD_US))
    due = now;
  const unsigned int reading = analogRead(A0);
  const byte low = reading & 0xFF;
  const byte high = reading >> 8;
  const byte frame[] = {SYNC[0], SYNC[1], low, high, (byte)(low + high)};
  Serial.write(frame, sizeof frame);
}
