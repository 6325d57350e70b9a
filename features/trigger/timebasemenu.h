#pragma once
// The time base's items in the "Extras" menu: "Sweeplänge" and "Vortrigger"
// (each a list to choose from), "Rollen", "Zeitachse" and "Abtastrate…".
#include "features/shared/askvalue.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

class ChoiceItems;
class QAction;
class QMenu;
class TimeBase;

class TimeBaseMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(int length READ length WRITE setLength)
    Q_PROPERTY(int preTrigger READ preTrigger WRITE setPreTrigger)
    // The board's rate as given; unset: measured from the stream.
    Q_PROPERTY(QVariant sampleRate READ sampleRateSetting WRITE setSampleRateSetting)
public:
    TimeBaseMenu(QMenu& menu, TimeBase& timeBase);

    void setAskValue(AskValue ask) { m_askValue = std::move(ask); }

    // As the command line presets them; a length or share not in the lists
    // leaves none of their items checked.
    int length() const;
    void setLength(std::int32_t samples);
    int preTrigger() const;
    void setPreTrigger(int percent);
    void setRoll(bool on);
    void setTimeAxis(bool on);
    void setSampleRate(std::optional<double> perSecond);
    QVariant sampleRateSetting() const;
    void setSampleRateSetting(const QVariant& perSecond);

private:
    ChoiceItems* addChoices(QMenu& menu, const QString& title, const char* name, const int* values, int count,
        const QString& unit, std::function<void(int)> choose);

    TimeBase& m_timeBase;
    AskValue m_askValue;
    ChoiceItems* m_lengths;
    ChoiceItems* m_preTriggers;
    QAction* m_roll;
    QAction* m_timeAxis;
};
