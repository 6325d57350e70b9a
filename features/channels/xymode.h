#pragma once
// "XY" (--xy): channel B against channel A, A across and B up, in a square
// plot with both scales in Bit and Volt, as a Lissajous figure or an I/Q
// picture is read. It takes two channels; persistence keeps the figure, and the
// zoom drag works on both axes. Off: the sweep over time as before. "XY
// waagrecht" and "XY senkrecht" (--xy-across, --xy-up) choose any two of the
// channels instead, C to H among them where a frame or text lines bring them.
#include <QObject>

class ChoiceItems;
class Channels;
class Persistence;
class QAction;
class QMenu;
class TimeBase;

class XyMode : public QObject {
    Q_OBJECT
    Q_PROPERTY(int across READ across WRITE setAcross)
    Q_PROPERTY(int up READ up WRITE setUp)
public:
    XyMode(QMenu& menu, Channels& channels, TimeBase& timeBase, Persistence& persistence);

    bool isOn() const;
    void setOn(bool on);
    // The channels by index, A's 0: the one across and the one up.
    int across() const { return m_across; }
    void setAcross(int channel);
    int up() const { return m_up; }
    void setUp(int channel);

signals:
    void changed();

private:
    void apply(bool on);

    Channels& m_channels;
    TimeBase& m_timeBase;
    Persistence& m_persistence;
    QAction* m_item;
    int m_across = 0;
    int m_up = 1;
    ChoiceItems* m_acrossItems;
    ChoiceItems* m_upItems;
};
