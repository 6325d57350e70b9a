#include "features/shared/checkedsave.h"

#include "base/exception.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {
// The file's reason, unless its disk is full: a writer that fails inside (an
// image's encoder) leaves the file's reason unset ("unknown error").
[[noreturn]] void saveFailed(const QString& path, const QFileDevice& file)
{
    // Less than a block left: nothing more could have been written.
    constexpr qint64 FullBytes = 4096;
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    const QString reason = disk.isValid() && disk.bytesAvailable() < FullBytes
        ? QCoreApplication::translate("CheckedSave", "Der Datenträger ist voll.")
        : file.errorString();
    throw Exception(
        QCoreApplication::translate("CheckedSave", "„%1“ wurde nicht gespeichert: %2").arg(path, reason).toStdString());
}
}

void saveChecked(const QString& path, const std::function<bool(QIODevice& file)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        saveFailed(path, file);
    // Qt 6.4's commit() reports success when only the flush of its buffer
    // fails (a full disk): flush and check first. Without commit the
    // destructor removes the temporary file, and path stays as it was.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError)
        saveFailed(path, file);
    if (!file.commit() || file.error() != QFileDevice::NoError)
        saveFailed(path, file);
}
