#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(bool english)
{
    if (english) {
        // Embedded and built with the program: failing to load is a build fault.
        if (m_ours.load(QStringLiteral(":/i18n/pellumbra_en.qm")))
            QCoreApplication::installTranslator(&m_ours);
        return;
    }
    if (m_qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}
