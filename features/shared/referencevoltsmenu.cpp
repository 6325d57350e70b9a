#include "features/shared/referencevoltsmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
constexpr double BoardVolts = 3.3;
}

ReferenceVoltsMenu::ReferenceVoltsMenu(
    QMenu& parent, const QString& title, const char* objectName, const VoltScale& scale, const QString& followText)
    : QObject(&parent),
      m_menu(parent.addMenu(title)),
      m_askValue(askValueWithQtDialog(parent)),
      m_scale(scale)
{
    m_menu->setObjectName(QLatin1String(objectName));
    auto* group = new QActionGroup(this);
    if (!followText.isEmpty())
        m_follow = m_menu->addAction(followText);
    m_fiveVolts = m_menu->addAction(QStringLiteral("5 V"));
    m_threeVolts = m_menu->addAction(tr("3,3 V")); // the decimal mark is the language's
    m_otherVolts = m_menu->addAction(tr("Andere…"));
    for (QAction* item : {m_follow, m_fiveVolts, m_threeVolts, m_otherVolts})
        if (item) {
            item->setCheckable(true);
            group->addAction(item);
        }
    if (m_follow)
        connect(m_follow, &QAction::triggered, this, [this] { emit chosen(std::nullopt); });
    connect(m_fiveVolts, &QAction::triggered, this, [this] { emit chosen(DefaultReferenceVolts); });
    connect(m_threeVolts, &QAction::triggered, this, [this] { emit chosen(BoardVolts); });
    connect(m_otherVolts, &QAction::triggered, this, [this, title] {
        if (const std::optional<double> volts = m_askValue(title, tr("Volt bei vollem Ausschlag (256 Bit):"),
                m_scale.referenceVolts(), MinReferenceVolts, MaxReferenceVolts, 3))
            emit chosen(volts);
        else
            show(m_following); // the check goes back to the value in use
    });
    show(m_follow != nullptr);
}

void ReferenceVoltsMenu::show(bool following)
{
    m_following = following && m_follow;
    if (m_following) {
        m_follow->setChecked(true);
        return;
    }
    const double inUse = m_scale.referenceVolts();
    m_fiveVolts->setChecked(inUse == DefaultReferenceVolts);
    m_threeVolts->setChecked(inUse == BoardVolts);
    m_otherVolts->setChecked(inUse != DefaultReferenceVolts && inUse != BoardVolts);
}
