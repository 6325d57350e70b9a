#pragma once
// One sample's value as the board sent it, in its converter's counts: 0..255
// from a byte. A float holds every count of a 16-bit word, signed or not,
// exactly, and the value a line of text brings.
using Sample = float;
