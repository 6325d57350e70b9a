// Pellumbra text lines: prints two analog inputs as the labelled lines a
// plotter reads, "a:512,b:300" and a line end, with Serial.print(). Start
// Pellumbra with --format text (or auto); the channels are named a and b, and
// their values are the readings themselves, 0..1023.
//
// Wiring: the signals to A0 and A1, their ground to GND.
// THE INPUTS TAKE 0..5 V ONLY (0..3.3 V on 3.3 V boards): no negative voltage
// and nothing above the board's supply, or the board is damaged.
//
// Rate: a line takes at most 15 bytes ("a:1023,b:1023" and \r\n), 150 bits
// at 10 bits a byte; at 115200 baud PERIOD_US of 1400 us (about 714 lines a
// second) leaves room. Pellumbra takes the line rate as its sample rate.
// Printing a line costs the board more than sending pairs: use pairs or the
// framed words for fast signals, text for slow ones and for sketches that
// print already.

const long BAUD = 115200;
const unsigned long PERIOD_US = 1400;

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
  // Fallen far behind (a slow line): start afresh rather than rush.
  if ((long)(now - due) > (long)(10 * PERIOD_US))
    due = now;
  Serial.print("a:");
  Serial.print(analogRead(A0));
  Serial.print(",b:");
  Serial.println(analogRead(A1));
}
