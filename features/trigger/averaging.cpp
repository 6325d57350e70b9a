/*
 * Switches a mean over sweeps on and off from the menu and lends it to the presenter. The
 * checkable item holds the on/off state: setOn() only checks it, and its toggled handler restarts
 * the mean, hands the presenter a pointer to it or null, and reports the change. The count lives
 * in the mean itself, so it is kept while off.
 */
#include "features/trigger/averaging.h"

#include "features/shared/menuitem.h"
#include "features/shared/sweeppresenter.h"

#include <QAction>
#include <QMenu>

Averaging::Averaging(QMenu& menu, SweepPresenter& presenter)
    : QObject(&menu),
      m_presenter(presenter),
      m_askValue(askValueWithQtDialog(menu))
{
    setObjectName(QStringLiteral("averaging"));
    m_item = addNamedItem(menu, "average", tr("Mittelwert über N Sweeps"));
    m_item->setCheckable(true);
    QAction* count = addNamedItem(menu, "averageCount", tr("Sweeps im Mittel…"));
    connect(m_item, &QAction::toggled, this, [this](bool on) {
        m_average.restart();
        m_presenter.setAverage(on ? &m_average : nullptr);
        emit changed();
    });
    connect(count, &QAction::triggered, this, [this] {
        if (const std::optional<double> sweeps = m_askValue(tr("Mittelwert über N Sweeps"), tr("Sweeps im Mittel:"),
                m_average.count(), SweepAverage::MinCount, SweepAverage::MaxCount, 0))
            setCount(int(*sweeps));
    });
}

bool Averaging::isOn() const
{
    return m_item->isChecked();
}

void Averaging::setOn(bool on)
{
    // When the state stays the same no toggled is emitted, so a running mean goes on undisturbed.
    m_item->setChecked(on);
}

void Averaging::setCount(int sweeps)
{
    m_average.setCount(sweeps);
    emit changed();
}

QVariant Averaging::averageSetting() const
{
    return isOn() ? QVariant(count()) : QVariant();
}

void Averaging::setAverageSetting(const QVariant& sweeps)
{
    // An invalid value leaves the count alone and only switches off.
    if (sweeps.isValid())
        setCount(sweeps.toInt());
    setOn(sweeps.isValid());
}

void Averaging::restart()
{
    m_average.restart();
    emit changed();
}

QString Averaging::statusText() const
{
    if (!isOn())
        return {};
    return tr("Mittelwert %1 von %2 Sweeps").arg(m_average.averaged()).arg(m_average.count());
}
