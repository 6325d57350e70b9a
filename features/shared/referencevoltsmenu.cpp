/*
 * Turns a pick into the signal chosen() and never alters the scale, which it holds as a const
 * reference that must outlive the menu. The check marks come from the scale's reference when
 * show() is called, so it has to be called again after that reference changes.
 */
#include "features/shared/referencevoltsmenu.h"

#include "features/shared/choiceitems.h"

#include <QMenu>

namespace {
constexpr double BoardReferenceVolts = 3.3;
}

ReferenceVoltsMenu::ReferenceVoltsMenu(
    QMenu& parent, const QString& title, const char* objectName, const VoltScale& scale, const QString& followText)
    : QObject(&parent),
      m_menu(parent.addMenu(title)),
      m_askValue(askValueWithQtDialog(parent)),
      m_choices(new ChoiceItems(this, [this, title](int choice) { choose(Choice(choice), title); })),
      m_scale(scale),
      m_canFollow(!followText.isEmpty())
{
    m_menu->setObjectName(QLatin1String(objectName));
    if (m_canFollow)
        m_choices->add(*m_menu, followText, Follow);
    m_choices->add(*m_menu, QStringLiteral("5 V"), FiveVolts);
    m_choices->add(*m_menu, tr("3,3 V"), BoardVolts); // the decimal mark is the language's
    m_choices->add(*m_menu, tr("Andere…"), OtherVolts);
    show(m_canFollow);
}

void ReferenceVoltsMenu::choose(Choice choice, const QString& title)
{
    switch (choice) {
    case Follow: emit chosen(std::nullopt); return;
    case FiveVolts: emit chosen(DefaultReferenceVolts); return;
    case BoardVolts: emit chosen(BoardReferenceVolts); return;
    case OtherVolts: break;
    }
    // The click has already moved the check to this item before the question appears. Cancelling
    // emits nothing, so the check has to be put back by hand.
    if (const std::optional<double> volts
        = m_askValue(title, tr("Volt bei vollem Ausschlag (%1 Bit):").arg(m_scale.counts()), m_scale.referenceVolts(),
            MinReferenceVolts, MaxReferenceVolts, 3))
        emit chosen(volts);
    else
        show(m_following); // the check goes back to the value in use
}

void ReferenceVoltsMenu::show(bool following)
{
    // A menu built without the following item has nothing to check for it, so a request to follow
    // is ignored there.
    m_following = following && m_canFollow;
    const double inUse = m_scale.referenceVolts();
    // Exact comparison is enough, since choose() emits these very constants: 3.3 checks the
    // board's item, 3.31 the one for other values.
    m_choices->show(m_following              ? Follow
            : inUse == DefaultReferenceVolts ? FiveVolts
            : inUse == BoardReferenceVolts   ? BoardVolts
                                             : OtherVolts);
}
