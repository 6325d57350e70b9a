#pragma once
// Aids to reading the chart in the "Extras" menu: "Pegellinie" (while the
// trigger level is being set and for a second after, a dashed line across the
// plot at it) and "Referenzspannung" (the volts that full scale stands for).
#include "features/shared/askvalue.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class ReferenceVoltsMenu;
class ScopeChart;

class DisplayAids : public QObject {
    Q_OBJECT
    Q_PROPERTY(double referenceVolts READ referenceVolts WRITE setReferenceVolts)
public:
    static constexpr int LevelLineMs = 1000;

    // volts: the window's scales, whose A "Referenzspannung" sets.
    DisplayAids(QMenu& menu, ScopeChart& chart, VoltScales& volts);

    void setAskValue(AskValue ask);

    void setLevelLine(bool on);
    bool levelLine() const;
    // The trigger level moved: the line shows it, when chosen.
    void levelMoved(int level);
    void setReferenceVolts(double volts);
    double referenceVolts() const { return m_volts.a().referenceVolts(); }

signals:
    void changed();

private:
    ScopeChart& m_chart;
    VoltScales& m_volts;
    QAction* m_levelLine;
    ReferenceVoltsMenu* m_reference;
    QTimer m_lineTimer;
};
