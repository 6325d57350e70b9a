#include "app/settingsmemory.h"
#include "recording/regularfile.h"

#include <QSettings>
#include <QStandardPaths>

// The file Qt's native store would use on Linux, checked before Qt opens it.
std::unique_ptr<QSettings> systemSettings(QString& problem)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/pellumbra/pellumbra.conf");
    if (isPresentButNotRegular(path)) {
        problem = QStringLiteral("%1 is no regular file").arg(path);
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
