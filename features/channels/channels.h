#pragma once
// "Zwei Kanäle" (--channels 2): each pair's second byte is channel B, drawn
// over A in a colour of its own on the same axes. A and B can each be hidden,
// and the trigger tests A (as with one channel) or B. Off, the second byte is
// the filler it always was and nothing else changes. B's volts follow A's
// reference unless "Referenzspannung B" gives B its own. "Kanäle im Rahmen"
// (--channels 3 to 8) takes a binary frame of that many channels, drawn as
// A, B and C on, where the data format's frames hold them.
#include "features/shared/askvalue.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QVariant>

#include <vector>

class ChoiceItems;
class QAction;
class QMenu;
class ReferenceVoltsMenu;
class ScopeChart;
class SweepEngine;

class Channels : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount)
    Q_PROPERTY(int triggerSource READ triggerSourceSetting WRITE setTriggerSourceSetting)
    Q_PROPERTY(QVariant referenceVoltsB READ referenceVoltsBSetting WRITE setReferenceVoltsBSetting)
public:
    // The items go into menu, the trigger source into triggerMenu; volts are
    // the window's scales, whose B the channel's reference sets.
    Channels(QMenu& menu, QMenu& triggerMenu, SweepEngine& engine, ScopeChart& chart, VoltScales& volts);

    bool twoChannels() const;
    void setTwoChannels(bool on);
    // The channels a frame holds, 1 to WireFormats::MaxChannels: two or more
    // are two channels and those beside them.
    int count() const { return m_count; }
    void setCount(int channels);
    // The most the data format's frames can hold: the items for more are
    // disabled (a count chosen above it stays, for a format that holds it).
    void setMostChannels(int most);
    bool isShown(Channel channel) const;
    void setShown(Channel channel, bool shown);
    // A or B; a channel beside them reads as A, whose scale it has.
    Channel triggerSource() const;
    void setTriggerSource(Channel source);
    // By index: 0 for A, 1 for B, 2 on for C to H, where their frames or
    // text lines bring them.
    int triggerSourceSetting() const;
    void setTriggerSourceSetting(int source);
    // B's own reference voltage; empty: A's.
    std::optional<double> referenceVoltsB() const { return m_volts.ownB(); }
    void setReferenceVoltsB(std::optional<double> volts);
    QVariant referenceVoltsBSetting() const;
    void setReferenceVoltsBSetting(const QVariant& volts);
    // A's reference changed, which B may follow.
    void referenceVoltsChanged();
    void setAskValue(AskValue ask);

signals:
    // A choice changed: the sweeps to come have another shape.
    void changed();
    // B's reference voltage changed.
    void voltsChanged();

private:
    void apply();
    QAction* shownItem(Channel channel) const;

    SweepEngine& m_engine;
    ScopeChart& m_chart;
    VoltScales& m_volts;
    int m_count = 1;
    QAction* m_two;
    QAction* m_showA;
    QAction* m_showB;
    ChoiceItems* m_counts;
    std::vector<QAction*> m_countItems; // for 1, 2, ... channels
    QMenu* m_sourceMenu;
    ChoiceItems* m_sources; // the trigger's, by Channel
    ReferenceVoltsMenu* m_referenceB;
};
