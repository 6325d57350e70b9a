#pragma once
// "Rechnen" (--math a+b|a-b|b-a): with two channels, A+B, A−B or B−A as a
// third trace in a colour of its own, at half scale on the bit axes (a sum
// from 0, a difference about the middle), and measured like a channel in the
// status line's last row in its true bits and volts.
#include "features/shared/sweeppresenter.h"
#include "scope/mathchannel.h"
#include "scope/samplerate.h"
#include "scope/sweepmeasurement.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>

#include <optional>

class ChoiceItems;
class QMenu;
class ScopeChart;

class MathTrace : public QObject {
    Q_OBJECT
    Q_PROPERTY(int operation READ operationSetting WRITE setOperationSetting)
public:
    // shown is the window's sweep shown.
    MathTrace(QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const SampleRate& rate,
        const VoltScales& volts);

    MathOperation operation() const { return m_operation; }
    void setOperation(MathOperation operation);
    int operationSetting() const { return int(m_operation); }
    void setOperationSetting(int operation) { setOperation(MathOperation(operation)); }
    // The new sweep shown gets its math trace.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    // A reference voltage changed: B counts otherwise in A's bits.
    void voltsChanged();
    // "A−B  Vpp 0.00 V  Mittel 0.00 V  f –" while a math trace is shown, else empty.
    QString readout() const;

signals:
    void changed();

private:
    void update(const Sweep* sweep);

    ScopeChart& m_chart;
    const std::optional<Sweep>& m_shown;
    const SampleRate& m_rate;
    const VoltScales& m_volts;
    MathOperation m_operation = MathOperation::Off;
    std::optional<SweepMeasurement> m_measurement;
    ChoiceItems* m_items;
};
