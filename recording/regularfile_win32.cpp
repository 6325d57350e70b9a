#include "recording/regularfile.h"

#include "base/exception.h"

#include <QCoreApplication>
#include <QFileInfo>

// Windows has no FIFOs among files; its pipes and devices live under \\.\,
// which QFileInfo does not call files.
std::unique_ptr<QFile> openRegularFile(const QString& path)
{
    if (isPresentButNotRegular(path))
        throw Exception(QCoreApplication::translate("RegularFile", "Das ist keine Datei.").toStdString());
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Exception(file->errorString().toStdString());
    return file;
}

bool isPresentButNotRegular(const QString& path)
{
    const QFileInfo info(path);
    return (info.exists() && !info.isFile()) || path.startsWith(QStringLiteral("\\\\.\\"));
}
