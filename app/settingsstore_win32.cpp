#include "app/settingsmemory.h"

#include <QSettings>

// The registry: no file that could block.
std::unique_ptr<QSettings> systemSettings(QString&)
{
    return std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pellumbra"), QStringLiteral("pellumbra"));
}
