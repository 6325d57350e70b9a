#pragma once
// "Rechnen" (--math a+b|a-b|b-a|average|lowpass|highpass): a math trace in a
// colour of its own, measured like a channel in the status line's last row
// in its true bits and volts. With two channels A+B, A−B or B−A, at half
// scale on the bit axes (a sum from 0, a difference about the middle). With
// any channels a filter of channel A at A's scale: "Gleitender Mittelwert"
// over the last N samples ("Mittelungslänge…", --math-window), or a
// first-order "Tiefpass" or "Hochpass" ("Grenzfrequenz…", --math-corner, in
// Hz of the sample rate; the high-pass about the middle), labelled with its
// length or corner.
#include "features/shared/askvalue.h"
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
    Q_PROPERTY(int window READ window WRITE setWindow)
    Q_PROPERTY(double corner READ corner WRITE setCorner)
    Q_PROPERTY(int first READ first WRITE setFirst)
    Q_PROPERTY(int second READ second WRITE setSecond)
public:
    static constexpr double MinCornerHz = 0.001;
    static constexpr double MaxCornerHz = 1e9;

    // shown is the window's sweep shown.
    MathTrace(QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const SampleRate& rate,
        const VoltScales& volts);

    void setAskValue(AskValue ask) { m_askValue = std::move(ask); }

    MathOperation operation() const { return m_choice.operation; }
    void setOperation(MathOperation operation);
    int operationSetting() const { return int(m_choice.operation); }
    void setOperationSetting(int operation) { setOperation(MathOperation(operation)); }
    // The moving average's samples and the filters' corner in Hz.
    int window() const { return m_choice.window; }
    void setWindow(int samples);
    double corner() const { return m_choice.cornerHz; }
    void setCorner(double hz);
    // The channels by index (A's 0) that stand for A and B ("Erster Kanal",
    // "Zweiter Kanal"); a filter takes the first.
    int first() const { return int(m_choice.first); }
    void setFirst(int channel);
    int second() const { return int(m_choice.second); }
    void setSecond(int channel);
    const MathChoice& choice() const { return m_choice; }
    // The new sweep shown gets its math trace.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    // A reference voltage changed: B counts otherwise in A's bits.
    void voltsChanged();
    // "A−B  Vpp 0.00 V  Mittel 0.00 V  f –" while a math trace is shown; a
    // low- or high-pass without a sample rate says it needs one; else empty.
    QString readout() const;

signals:
    void changed();

private:
    void choose(const MathChoice& choice);
    void update(const Sweep* sweep);

    ScopeChart& m_chart;
    const std::optional<Sweep>& m_shown;
    const SampleRate& m_rate;
    const VoltScales& m_volts;
    AskValue m_askValue;
    MathChoice m_choice;
    std::optional<SweepMeasurement> m_measurement;
    ChoiceItems* m_items;
    ChoiceItems* m_firstItems;
    ChoiceItems* m_secondItems;
};
