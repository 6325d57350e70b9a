#pragma once
// "Zwei Kanäle" (--channels 2): each pair's second byte is channel B, drawn
// over A in a colour of its own on the same axes. A and B can each be hidden,
// and the trigger tests A (as with one channel) or B. Off, the second byte is
// the filler it always was and nothing else changes.
#include "scope/sweep.h"

#include <QObject>

class QAction;
class QMenu;
class ScopeChart;
class SweepEngine;

class Channels : public QObject {
    Q_OBJECT
public:
    // The items go into menu, the trigger source into triggerMenu.
    Channels(QMenu& menu, QMenu& triggerMenu, SweepEngine& engine, ScopeChart& chart);

    bool twoChannels() const;
    void setTwoChannels(bool on);
    bool isShown(Channel channel) const;
    void setShown(Channel channel, bool shown);
    Channel triggerSource() const;
    void setTriggerSource(Channel source);

signals:
    // A choice changed: the sweeps to come have another shape.
    void changed();

private:
    void apply();
    QAction* shownItem(Channel channel) const;

    SweepEngine& m_engine;
    ScopeChart& m_chart;
    QAction* m_two;
    QAction* m_showA;
    QAction* m_showB;
    QMenu* m_sourceMenu;
    QAction* m_sourceA;
    QAction* m_sourceB;
};
