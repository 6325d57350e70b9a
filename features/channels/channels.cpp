#include "features/channels/channels.h"

#include "display/scopechart.h"
#include "features/shared/choiceitems.h"
#include "features/shared/optionvalue.h"
#include "features/shared/referencevoltsmenu.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QMenu>

namespace {
QAction* checkable(QMenu& menu, const char* name, const QString& text, bool checked)
{
    QAction* item = menu.addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}
}

Channels::Channels(QMenu& menu, QMenu& triggerMenu, SweepEngine& engine, ScopeChart& chart, VoltScales& volts)
    : QObject(&menu),
      m_engine(engine),
      m_chart(chart),
      m_volts(volts),
      m_two(checkable(menu, "twoChannels", tr("Zwei Kanäle"), false)),
      m_showA(checkable(menu, "showA", tr("Kanal A zeigen"), true)),
      m_showB(checkable(menu, "showB", tr("Kanal B zeigen"), true)),
      m_sources(new ChoiceItems(this, [](int) {})),
      m_referenceB(
          new ReferenceVoltsMenu(menu, tr("Referenzspannung B"), "referenceVoltsB", volts.b(), tr("Wie Kanal A")))
{
    setObjectName(QStringLiteral("channels"));
    connect(m_referenceB, &ReferenceVoltsMenu::chosen, this, &Channels::setReferenceVoltsB);
    m_sourceMenu = triggerMenu.addMenu(tr("Trigger&quelle"));
    m_sourceMenu->setObjectName(QStringLiteral("triggerSource"));
    // Unnamed, so that their tooltips name the menu they are in; a change of
    // either checks the other's, so B's alone tells.
    m_sources->add(*m_sourceMenu, tr("Kanal &A"), int(Channel::A));
    QAction* sourceB = m_sources->add(*m_sourceMenu, tr("Kanal &B"), int(Channel::B));
    m_sources->show(int(Channel::A));
    for (QAction* item : {m_two, m_showA, m_showB, sourceB})
        connect(item, &QAction::toggled, this, &Channels::apply);
    apply();
}

bool Channels::twoChannels() const
{
    return m_two->isChecked();
}

void Channels::setTwoChannels(bool on)
{
    m_two->setChecked(on);
}

QAction* Channels::shownItem(Channel channel) const
{
    return channel == Channel::B ? m_showB : m_showA;
}

bool Channels::isShown(Channel channel) const
{
    return shownItem(channel)->isChecked();
}

void Channels::setShown(Channel channel, bool shown)
{
    shownItem(channel)->setChecked(shown);
}

Channel Channels::triggerSource() const
{
    return m_sources->value() == int(Channel::B) ? Channel::B : Channel::A;
}

void Channels::setTriggerSource(Channel source)
{
    m_sources->show(int(source));
}

void Channels::setReferenceVoltsB(std::optional<double> volts)
{
    m_volts.setB(volts);
    referenceVoltsChanged();
    emit voltsChanged();
}

QVariant Channels::referenceVoltsBSetting() const
{
    return variantOf(referenceVoltsB());
}

void Channels::setReferenceVoltsBSetting(const QVariant& volts)
{
    setReferenceVoltsB(optionalOf<double>(volts));
}

void Channels::referenceVoltsChanged()
{
    m_referenceB->show(!m_volts.ownB());
}

void Channels::setAskValue(AskValue ask)
{
    m_referenceB->setAskValue(std::move(ask));
}

void Channels::apply()
{
    const bool two = twoChannels();
    // With one channel there is nothing to hide or to choose from.
    for (QAction* item : {m_showA, m_showB, m_sourceMenu->menuAction(), m_referenceB->menu().menuAction()})
        item->setEnabled(two);
    if (two != m_engine.twoChannels())
        m_engine.setTwoChannels(two);
    m_engine.setTriggerSource(triggerSource());
    m_chart.setTraceShown(0, isShown(Channel::A));
    m_chart.setTraceShown(1, isShown(Channel::B));
    emit changed();
}
