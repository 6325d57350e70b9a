#pragma once
// The error box of the program: every error that ends a handler is shown here,
// under the program's title. main() owns the one instance and hands it to the
// window; nothing below the window shows a box itself.
#include "base/guard.h"

#include <QString>

#include <exception>
#include <functional>

class ErrorReporter {
public:
    // The title comes from the program file's name.
    ErrorReporter();
    explicit ErrorReporter(QString title);

    const QString& title() const { return m_title; }
    // Shows the error's message in the modal error box; below it, for a serial
    // error, what it means and what to do.
    void showError(const std::exception& error) const;
    // What guarded() hands its errors to.
    ErrorSink sink() const
    {
        return [this](const std::exception& error) { showError(error); };
    }

    // How the error box is shown; tests replace it to record what it says.
    using ErrorBox = std::function<void(const QString& title, const QString& text, const QString& hint)>;
    void setErrorBox(ErrorBox box) { m_errorBox = std::move(box); }
    static void showModalErrorBox(const QString& title, const QString& text, const QString& hint = {});

    // The device is back: a box still open about a serial error (its loss)
    // closes, as what it says no longer holds.
    void dismissSerialErrorBox() const;
    // How the open box is closed; tests replace it with the error box.
    void setDismissBox(std::function<void()> dismiss) { m_dismissBox = std::move(dismiss); }
    static void dismissModalErrorBox();

private:
    QString m_title;
    ErrorBox m_errorBox;
    std::function<void()> m_dismissBox;
    mutable bool m_showsSerialError = false; // while such a box is open
};

// The title from the program file's path: the file name up to its first full
// stop, every character after the first in lower case.
QString applicationTitle(const QString& programPath);
// The error box's text: a full stop is appended when the message is not empty
// and its last character's code is greater than that of ".".
QString errorBoxText(const QString& message);
