#include "app/checkedsave.h"

#include "base/exception.h"

#include <QSaveFile>

namespace {
[[noreturn]] void saveFailed(const QString& path, const QString& reason)
{
    throw Exception(QStringLiteral("\u201E%1\u201C wurde nicht gespeichert: %2").arg(path, reason).toStdString());
}
}

void saveChecked(const QString& path, const std::function<bool(QIODevice& file)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        saveFailed(path, file.errorString());
    // Qt 6.4's commit() reports success when only the flush of its buffer
    // fails (a full disk): flush and check first. Without commit the
    // destructor removes the temporary file, and path stays as it was.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError)
        saveFailed(path, file.errorString());
    if (!file.commit() || file.error() != QFileDevice::NoError)
        saveFailed(path, file.errorString());
}
