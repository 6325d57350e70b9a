#pragma once
// "Sprache": German, as the window is written, or English by Qt's translation
// embedded in the program. The window's texts are set as it is built, so a
// choice takes effect at the next start; the remembered settings keep it,
// and --language chooses it for one start.
#include <QObject>

class ChoiceItems;
class QMenu;

class LanguageMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool english READ isEnglish WRITE setEnglish)
public:
    explicit LanguageMenu(QMenu& menu);

    bool isEnglish() const;
    void setEnglish(bool english);

signals:
    // What the status line says of a choice.
    void chosen(const QString& note);

private:
    ChoiceItems* m_languages; // 0 German, 1 English
};
