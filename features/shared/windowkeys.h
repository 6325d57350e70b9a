#pragma once
// The program's own windows beside the main window (Messungen, Spektrum)
// answer the main window's keys as well (F5, Ctrl+F, Ctrl+M, ...), so that a
// key works wherever the focus is; a key such a window uses itself stays its own.
class QWidget;

void shareWindowKeys(QWidget& mainWindow, QWidget& window);
