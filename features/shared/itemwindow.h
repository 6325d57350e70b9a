#pragma once
// A window of its own beside the main window, open while its on/off item in
// a menu is checked: checking the item opens it, closing it unchecks the
// item, and the main window's keys work in it.
#include <QKeySequence>
#include <QString>
#include <QTimer>
#include <QWidget>

class QAction;
class QMenu;

class ItemWindow : public QWidget {
    Q_OBJECT
public:
    // The item, named name, goes into menu; keys, where given, work
    // anywhere in the main window.
    ItemWindow(QWidget& mainWindow, QMenu& menu, const char* name, const QString& text, const QKeySequence& keys = {});

    bool isOpen() const;
    void setOpen(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Before it shows: its size and place, where they depend on what it shows.
    virtual void aboutToOpen() { }
    // After it opened or closed: what it shows brought up to date, or its timers stopped.
    virtual void openChanged(bool open) = 0;
    // What changed is drawn at most RedrawMs later by redraw(), not at every sweep.
    static constexpr int RedrawMs = 250;
    void redrawSoon();
    virtual void redraw() { }

private:
    QAction* m_item;
    QTimer m_redraw;
};
