#pragma once
// The window's settings as start options, and start options applied to the
// window as the user would set them: the menu's settings, then the boxes as
// if typed and left, then Start.
#include "app/commandline.h"

class MainWindow;

StartOptions optionsOf(MainWindow& window);
void applyOptions(MainWindow& window, const StartOptions& options);
