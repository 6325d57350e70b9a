#pragma once
// The trigger's level, noise reject and holdoff in the "Extras" menu:
// "Triggerpegel…" takes a level in bits or volts and moves the slider to it;
// "Hysterese…" and "Holdoff…" each ask for a whole number and set it on the
// engine. Both are 0 (off) until chosen; they stay over Stop and Start.
#include "features/shared/askvalue.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class StepSlider;
class SweepEngine;

class TriggerSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(int hysteresis READ hysteresis WRITE setHysteresis)
    Q_PROPERTY(int holdoff READ holdoff WRITE setHoldoff)
public:
    TriggerSettings(QMenu& menu, SweepEngine& engine, StepSlider& level, const VoltScales& volts);

    // Asks for the numbers, whole ones here; Qt's own dialog unless tests replace it.
    void setAskValue(AskValue ask) { m_askValue = std::move(ask); }
    // Asks for a line of text, starting at text; nothing when cancelled.
    using AskText
        = std::function<std::optional<QString>(const QString& title, const QString& label, const QString& text)>;
    void setAskText(AskText ask) { m_askText = std::move(ask); }

    // As the command line presets them.
    int hysteresis() const;
    void setHysteresis(int bits);
    int holdoff() const;
    void setHoldoff(int samples);

signals:
    void changed();

private:
    QAction* addItem(QMenu& menu, const char* name, const QString& text);
    void askLevel();

    SweepEngine& m_engine;
    StepSlider& m_level;
    const VoltScales& m_volts;
    AskValue m_askValue;
    AskText m_askText;
};
