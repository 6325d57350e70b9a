#pragma once
// The main loop helpers the window's handlers use.

// Ends the main loop once the events already queued are handled.
void quitEventLoop();
// Handles every waiting event, including those other threads posted, then returns.
void processEvents();
// Handles waiting events but the user's input, which stays queued: what was
// drawn reaches the screen, and no click acts in the middle of a handler.
void processPendingOutput();
