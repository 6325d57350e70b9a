/*
 * Wraps the Qt application for the rest of the program. The constructor publishes the object as
 * Application and routes reported errors to ShowException(), which completes the text and passes
 * it to the replaceable errorBox; the destructor undoes both.
 */
#include "tapplication.h"

#include "guard.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

TApplication* Application = nullptr;

QString applicationTitle(const QString& programPath)
{
    // "/opt/PROBE.x.bin" gives "PROBE.x.bin", then "PROBE", then "Probe". The first character
    // keeps its case.
    QString name = QFileInfo(programPath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message)
{
    // "Fehler" gets a full stop; "Halt!" does not, as "!" (33) is below "." (46).
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

TApplication::TApplication(QApplication& app)
    : qapp(app), title(applicationTitle(QCoreApplication::applicationFilePath())), errorBox(&ShowModalErrorBox)
{
    Application = this;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pellumbra.xpm")));
    setErrorReporter([this](const std::string& message) { ShowException(message); });
}

TApplication::~TApplication()
{
    // The reporter captures this, so it must not outlive the object.
    setErrorReporter(nullptr);
    Application = nullptr;
}

int TApplication::Run()
{
    return qapp.exec();
}

void TApplication::Terminate()
{
    // Queued, so the handler that asks for the end returns first.
    QMetaObject::invokeMethod(&qapp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ShowException(const std::string& message)
{
    errorBox(title, errorBoxText(QString::fromStdString(message)));
}

void TApplication::ShowModalErrorBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
