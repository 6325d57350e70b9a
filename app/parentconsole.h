#pragma once
// --help and --version are written to the console the program was started
// from: a windowed program on Windows has none of its own. Output that is
// redirected stays where it goes. Elsewhere the console is the program's own.
void attachParentConsole();
