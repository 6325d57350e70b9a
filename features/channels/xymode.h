#pragma once
// "XY" (--xy): channel B against channel A, A across and B up, in a square
// plot with both scales in Bit and Volt, as a Lissajous figure or an I/Q
// picture is read. It takes two channels; persistence keeps the figure, and the
// zoom drag works on both axes. Off: the sweep over time as before.
#include <QObject>

class Channels;
class Persistence;
class QAction;
class QMenu;
class TimeBase;

class XyMode : public QObject {
    Q_OBJECT
public:
    XyMode(QMenu& menu, Channels& channels, TimeBase& timeBase, Persistence& persistence);

    bool isOn() const;
    void setOn(bool on);

signals:
    void changed();

private:
    void apply(bool on);

    Channels& m_channels;
    TimeBase& m_timeBase;
    Persistence& m_persistence;
    QAction* m_item;
};
