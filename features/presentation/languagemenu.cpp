/*
 * Offers two languages and answers a choice with a note for the status line; no text is switched
 * here. The number held by the choice items is the whole state, and the english property reads and
 * sets it.
 */
#include "features/presentation/languagemenu.h"

#include "features/shared/choiceitems.h"

#include <QMenu>

LanguageMenu::LanguageMenu(QMenu& menu)
    : QObject(&menu),
      m_languages(new ChoiceItems(this, [this](int) {
          emit chosen(tr("Sprache: ab dem nächsten Start, mit „Einstellungen merken“ oder --language"));
      }))
{
    setObjectName(QStringLiteral("languages"));
    QMenu* languages = menu.addMenu(tr("&Sprache"));
    languages->setObjectName(QStringLiteral("languageMenu"));
    // Each language named in its own words, so that either reads it.
    m_languages->add(*languages, QStringLiteral("Deutsch"), 0, "german");
    m_languages->add(*languages, QStringLiteral("English"), 1, "english");
    m_languages->show(0);
}

// Number 1 must stay with English in the constructor, here and in setEnglish().
bool LanguageMenu::isEnglish() const
{
    return m_languages->value() == 1;
}

void LanguageMenu::setEnglish(bool english)
{
    m_languages->show(english ? 1 : 0);
}
