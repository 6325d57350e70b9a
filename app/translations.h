#pragma once
// The program's language for this run: German as written, or English from the
// translation embedded in the program. Qt's own dialogs (the file dialog, a
// text field's menu) follow: German by Qt's installed translations where
// present, English as Qt is written. The locale is never asked, so a fresh
// start is German everywhere.
#include <QTranslator>

class Translations {
public:
    // Installs into the running application; needs it to exist.
    explicit Translations(bool english);
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

private:
    QTranslator m_ours;
    QTranslator m_qt;
};
