#pragma once
// "Zwei Kanäle" (--channels 2): each pair's second byte is channel B, drawn
// over A in a colour of its own on the same axes. A and B can each be hidden,
// and the trigger tests A (as with one channel) or B. Off, the second byte is
// the filler it always was and nothing else changes. B's volts follow A's
// reference unless "Referenzspannung B" gives B its own.
#include "features/shared/askvalue.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QVariant>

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
    int count() const { return twoChannels() ? 2 : 1; }
    void setCount(int channels) { setTwoChannels(channels == 2); }
    bool isShown(Channel channel) const;
    void setShown(Channel channel, bool shown);
    Channel triggerSource() const;
    void setTriggerSource(Channel source);
    int triggerSourceSetting() const { return int(triggerSource()); }
    void setTriggerSourceSetting(int source) { setTriggerSource(Channel(source)); }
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
    QAction* m_two;
    QAction* m_showA;
    QAction* m_showB;
    QMenu* m_sourceMenu;
    ChoiceItems* m_sources; // the trigger's, by Channel
    ReferenceVoltsMenu* m_referenceB;
};
