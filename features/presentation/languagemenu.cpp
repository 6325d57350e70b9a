#include "features/presentation/languagemenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

LanguageMenu::LanguageMenu(QMenu& menu)
    : QObject(&menu)
{
    QMenu* languages = menu.addMenu(tr("&Sprache"));
    languages->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(this);
    // Each language named in its own words, so that either reads it.
    m_german = languages->addAction(QStringLiteral("Deutsch"));
    m_german->setObjectName(QStringLiteral("german"));
    m_english = languages->addAction(QStringLiteral("English"));
    m_english->setObjectName(QStringLiteral("english"));
    for (QAction* item : {m_german, m_english}) {
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this,
            [this] { emit chosen(tr("Sprache: ab dem nächsten Start, mit „Einstellungen merken“ oder --language")); });
    }
    m_german->setChecked(true);
}

bool LanguageMenu::isEnglish() const
{
    return m_english->isChecked();
}

void LanguageMenu::setEnglish(bool english)
{
    (english ? m_english : m_german)->setChecked(true);
}
