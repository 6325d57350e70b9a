#include "recording/regularfile.h"

#include "base/exception.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
[[noreturn]] void refuse(const QString& reason)
{
    throw Exception(reason.toStdString());
}

QString notRegularText(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("RegularFile", "Das ist eine Pipe (FIFO), keine Datei.");
    if (S_ISDIR(mode))
        return QCoreApplication::translate("RegularFile", "Das ist ein Ordner, keine Datei.");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("RegularFile", "Das ist ein Socket, keine Datei.");
    return QCoreApplication::translate("RegularFile", "Das ist ein Gerät, keine Datei.");
}
}

std::unique_ptr<QFile> openRegularFile(const QString& path)
{
    // O_NONBLOCK: opening a FIFO without a writer returns at once; a regular
    // file ignores the flag, which is cleared below all the same.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        refuse(qt_error_string(errno));
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        refuse(qt_error_string(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        refuse(notRegularText(info.st_mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(file->errorString());
    }
    return file;
}

bool isPresentButNotRegular(const QString& path)
{
    struct stat info { };
    // stat, not lstat: a link to a regular file is one.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}
