#pragma once
// Files chosen by the user (a recording to play, the settings) are opened only
// when they are regular files: a FIFO, a device or a socket could block the
// window in open() or read() for as long as its other end pleases.
#include <QFile>
#include <QString>

#include <memory>

// Opens path for reading, unbuffered (a file that shrinks shows at once);
// throws Exception with the reason (in German) when it cannot be opened or is
// no regular file. Never blocks on what path is.
std::unique_ptr<QFile> openRegularFile(const QString& path);
// Whether path names something that is there but no regular file, found
// without blocking (a missing path is not).
bool isPresentButNotRegular(const QString& path);
