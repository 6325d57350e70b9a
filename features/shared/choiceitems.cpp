/*
 * Ties menu items to integers: both add() overloads end in the one that stores the value as the
 * action's data and connects its triggered signal. Because setChecked() does not emit triggered,
 * show() can follow the program's state without running the callback.
 */
#include "features/shared/choiceitems.h"

#include "base/wireformat.h"
#include "scope/voltscales.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

ChoiceItems::ChoiceItems(QObject* parent, std::function<void(int)> chosen)
    : QObject(parent),
      m_group(new QActionGroup(this)),
      m_chosen(std::move(chosen))
{
}

QAction* ChoiceItems::add(QMenu& menu, const QString& text, int value, const char* name)
{
    QAction* item = menu.addAction(text);
    if (name)
        item->setObjectName(QLatin1String(name));
    return add(item, value);
}

QAction* ChoiceItems::add(QAction* item, int value)
{
    item->setCheckable(true);
    item->setData(value);
    m_group->addAction(item);
    // The callback gets the value captured here, whereas show() and value() read the item's data,
    // so the two must stay equal.
    connect(item, &QAction::triggered, this, [this, value] { m_chosen(value); });
    return item;
}

std::vector<QAction*> ChoiceItems::addChannels(QMenu& menu)
{
    std::vector<QAction*> items(WireFormats::MaxChannels);
    for (std::size_t channel = 0; channel < items.size(); ++channel)
        items[channel] = add(menu, tr("Kanal &%1").arg(defaultChannelName(channel)), int(channel));
    return items;
}

void ChoiceItems::show(int value)
{
    // An exclusive group lets none be checked only while it is optional.
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // With items for 1, 2 and 5, show(3) unchecks them all, and value() then returns nothing.
    for (QAction* item : m_group->actions())
        item->setChecked(item->data().toInt() == value);
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

std::optional<int> ChoiceItems::value() const
{
    const QAction* checked = m_group->checkedAction();
    return checked ? std::optional(checked->data().toInt()) : std::nullopt;
}
