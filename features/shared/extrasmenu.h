#pragma once
// The "Extras" menu beside the window's own items, grouped by what a bench
// user looks for. The menu and each group have a mnemonic, so Alt+X (or F10)
// and the arrows reach every item without a mouse.
class QMenu;
class QMenuBar;

struct ExtrasMenu {
    explicit ExtrasMenu(QMenuBar& bar);

    QMenu* menu; // "Extras" itself
    QMenu* trigger;
    QMenu* timeBase;
    QMenu* display;
    QMenu* channels;
    QMenu* measure;
    QMenu* historyAndRecording;
    QMenu* file;
    QMenu* connection;
};
