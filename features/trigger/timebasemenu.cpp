/*
 * Builds the menu items for sweep length, pre-trigger, roll, time axis and sample rate and passes
 * each choice on to the TimeBase. Length, pre-trigger and rate are read back from there, so no
 * copy is kept here. Roll and time axis are set by checking their items, whose toggled signal
 * calls the TimeBase; length and pre-trigger mark their list item and then call the TimeBase
 * directly.
 */
#include "features/trigger/timebasemenu.h"

#include "features/shared/choiceitems.h"
#include "features/shared/optionvalue.h"
#include "features/trigger/timebase.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int Lengths[] = {100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000};
constexpr int PreTriggers[] = {0, 10, 25, 50, 75, 90};
constexpr double MaxSampleRate = 1e9;
}

TimeBaseMenu::TimeBaseMenu(QMenu& menu, TimeBase& timeBase)
    : QObject(&menu),
      m_timeBase(timeBase)
{
    setObjectName(QStringLiteral("timeBaseSettings"));
    m_askValue = askValueWithQtDialog(menu);
    menu.addSeparator();
    m_lengths = addChoices(menu, tr("Sweeplänge"), "length", Lengths, int(std::size(Lengths)),
        QStringLiteral(" Samples"), [this](int samples) { m_timeBase.setLength(samples); });
    m_preTriggers = addChoices(menu, tr("Vortrigger"), "preTrigger", PreTriggers, int(std::size(PreTriggers)),
        QStringLiteral(" %"), [this](int percent) { m_timeBase.setPreTrigger(percent); });
    // These two are written out rather than read from the engine, so another starting length or
    // pre-trigger there needs a change here too.
    m_lengths->show(500);
    m_preTriggers->show(0);

    m_roll = menu.addAction(tr("Rollen"));
    m_roll->setObjectName(QStringLiteral("roll"));
    m_roll->setCheckable(true);
    connect(m_roll, &QAction::toggled, this, [this](bool on) { m_timeBase.setRoll(on); });
    m_timeAxis = menu.addAction(tr("Zeitachse"));
    m_timeAxis->setObjectName(QStringLiteral("timeAxis"));
    m_timeAxis->setCheckable(true);
    connect(m_timeAxis, &QAction::toggled, this, [this](bool on) { m_timeBase.setTimeAxis(on); });
    QAction* rate = menu.addAction(tr("Abtastrate…"));
    rate->setObjectName(QStringLiteral("sampleRate"));
    connect(rate, &QAction::triggered, this, [this] {
        // 0 stands for "no board rate" in the dialog only: nullopt is offered as 0, and an answer
        // of 0 goes on as nullopt, while 48000 goes on as it is.
        if (const std::optional<double> perSecond = m_askValue(tr("Abtastrate"),
                tr("Samples pro Sekunde, wie die Platine sie taktet (0: aus dem Datenstrom gemessen):"),
                m_timeBase.boardRate().value_or(0), 0, MaxSampleRate, 3))
            setSampleRate(*perSecond > 0 ? perSecond : std::nullopt);
    });
}

ChoiceItems* TimeBaseMenu::addChoices(QMenu& menu, const QString& title, const char* name, const int* values, int count,
    const QString& unit, std::function<void(int)> choose)
{
    QMenu* list = menu.addMenu(title);
    list->setObjectName(QLatin1String(name));
    auto* choices = new ChoiceItems(this, std::move(choose));
    // The unit brings its own leading blank: 500 and " Samples" read "500 Samples".
    for (int i = 0; i < count; ++i)
        choices->add(*list, QString::number(values[i]) + unit, values[i]);
    return choices;
}

int TimeBaseMenu::length() const
{
    return m_timeBase.engine().length();
}

void TimeBaseMenu::setLength(std::int32_t samples)
{
    m_lengths->show(samples);
    m_timeBase.setLength(samples);
}

int TimeBaseMenu::preTrigger() const
{
    return m_timeBase.engine().preTrigger();
}

void TimeBaseMenu::setPreTrigger(int percent)
{
    m_preTriggers->show(percent);
    m_timeBase.setPreTrigger(percent);
}

void TimeBaseMenu::setRoll(bool on)
{
    // If the item already has this state, no toggled is emitted and the TimeBase is not called.
    m_roll->setChecked(on);
}

void TimeBaseMenu::setTimeAxis(bool on)
{
    m_timeAxis->setChecked(on);
}

void TimeBaseMenu::setSampleRate(std::optional<double> perSecond)
{
    m_timeBase.setSampleRate(perSecond);
}

QVariant TimeBaseMenu::sampleRateSetting() const
{
    return variantOf(m_timeBase.boardRate());
}

void TimeBaseMenu::setSampleRateSetting(const QVariant& perSecond)
{
    setSampleRate(optionalOf<double>(perSecond));
}
