#pragma once
// "Einstellungen merken": the window's settings kept from one run to the next
// in the system's settings store (the XDG config folder on Linux, the
// registry on Windows). They are kept as the command-line options that set
// them, so the command line's checks apply to them and an option given on the
// command line wins over a stored one.
#include "app/commandline.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

struct StoredSettings {
    bool remember = false;
    QStringList arguments; // --name=value, or --name for a switch
    std::optional<QPoint> place; // the window's top-left corner
    std::optional<QSize> size; // the window's size, for a window of free size
    QString problem; // why the store is ignored; empty when it is not
};

// The program's store; none, with the reason in problem, when its file is
// there but no regular file (reading a FIFO would block the start).
std::unique_ptr<QSettings> systemSettings(QString& problem);

// A store whose file is damaged is ignored and its file kept aside as
// "<file>.bad", so that the next write does not destroy what it held.
StoredSettings readSettings(QSettings& store);
// Replaces what store holds.
void writeSettings(QSettings& store, const StartOptions& options, QPoint place, QSize size);
// Empties store, when it holds anything.
void forgetSettings(QSettings& store);
// At the end: writes (remember) or forgets what store holds; the one line for
// stderr when that failed (store is none: problem says why), else empty.
QString keepSettings(
    QSettings* store, const QString& problem, bool remember, const StartOptions& options, QPoint place, QSize size);
// The options that set options, less --start and --remember.
QStringList argumentsOf(const StartOptions& options);

// The command line (arguments, with the program first, as parsed into given)
// over the stored settings, when either asks to remember them. A damaged store
// is left out, with the one line for stderr in warning.
CommandLine withStoredSettings(
    const QStringList& arguments, const CommandLine& given, const StoredSettings& stored, QString& warning);
