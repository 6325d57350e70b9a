/*
 * Turns an exception into a modal box with a title, a text and, for a serial error, a hint. The
 * box and its closing go through replaceable functions, and a flag remembers whether the innermost
 * open box is about a serial error, so that only such a box is dismissed from outside.
 */
#include "app/errorreporter.h"

#include "app/serialerrorhint.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

QString applicationTitle(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // "PELLUMBRA.EXE" is cut to "PELLUMBRA" above and becomes "Pellumbra" here.
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message)
{
    // A letter or digit at the end gets a full stop; "!" (33) and "." (46) don't.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

ErrorReporter::ErrorReporter()
    : ErrorReporter(applicationTitle(QCoreApplication::applicationFilePath()))
{
}

ErrorReporter::ErrorReporter(QString title)
    : m_title(std::move(title)),
      m_errorBox(&showModalErrorBox),
      m_dismissBox(&dismissModalErrorBox)
{
}

void ErrorReporter::showError(const std::exception& error) const
{
    const auto* serial = dynamic_cast<const SerialError*>(&error);
    // A box inside a box (a second error while one is open) keeps the outer one's kind.
    const bool outer = m_showsSerialError;
    m_showsSerialError = serial != nullptr;
    m_errorBox(m_title, errorBoxText(QString::fromUtf8(error.what())), serial ? serialErrorHint(*serial) : QString());
    m_showsSerialError = outer;
}

namespace {
QPointer<QMessageBox>& openBox()
{
    // A QPointer turns null when its box is destroyed, so it can't dangle.
    static QPointer<QMessageBox> box;
    return box;
}
}

void ErrorReporter::showModalErrorBox(const QString& title, const QString& text, const QString& hint)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(hint);
    box.setWindowModality(Qt::ApplicationModal);
    const QPointer<QMessageBox> outer = openBox();
    openBox() = &box;
    // Runs a nested event loop, which is how a dismissal or a second error can arrive while the
    // box is open.
    box.exec();
    openBox() = outer;
}

void ErrorReporter::dismissSerialErrorBox() const
{
    if (m_showsSerialError)
        m_dismissBox();
}

void ErrorReporter::dismissModalErrorBox()
{
    // Ends the exec() of the innermost box; with none open, nothing happens.
    if (QMessageBox* box = openBox())
        box->done(QMessageBox::Ok);
}
