#pragma once
// Windows only.
// --help and --version are written to the console the program was started
// from: a windowed program has none of its own. Output that is redirected
// stays where it goes.
void attachParentConsole();
