#pragma once
// "Mittelwert über N Sweeps" (--average N, 2 to 256): each triggered sweep
// is shown as the mean of the last N, finer than a bit, which the figures,
// the cursors and the remote control read; "Sweeps im Mittel…" sets N. The
// mean begins again whenever the trigger or the time base changes, and with
// Start. The status line counts it at its ticks: "Mittelwert 12 von 16 Sweeps".
#include "features/shared/askvalue.h"
#include "scope/sweepaverage.h"

#include <QObject>
#include <QString>
#include <QVariant>

class QAction;
class QMenu;
class SweepPresenter;

class Averaging : public QObject {
    Q_OBJECT
    // N while on, unset while off.
    Q_PROPERTY(QVariant average READ averageSetting WRITE setAverageSetting)
public:
    Averaging(QMenu& menu, SweepPresenter& presenter);

    void setAskValue(AskValue ask) { m_askValue = std::move(ask); }
    bool isOn() const;
    void setOn(bool on);
    int count() const { return m_average.count(); }
    void setCount(int sweeps);
    QVariant averageSetting() const;
    void setAverageSetting(const QVariant& sweeps);
    // Start: the mean begins again.
    void restart();
    int averaged() const { return m_average.averaged(); }
    // "Mittelwert 12 von 16 Sweeps" while on, else empty.
    QString statusText() const;

signals:
    void changed();

private:
    SweepPresenter& m_presenter;
    AskValue m_askValue;
    SweepAverage m_average;
    QAction* m_item;
};
