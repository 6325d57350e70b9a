#pragma once
// The error box of the program: every error that ends a handler is shown here,
// under the program's title. main() owns the one instance and hands it to the
// window; nothing below the window shows a box itself.
#include "guard.h"

#include <QString>

#include <functional>
#include <string>

class ErrorReporter {
public:
    // The title comes from the program file's name.
    ErrorReporter();
    explicit ErrorReporter(QString title);

    const QString& title() const { return windowTitle; }
    // Shows message in the modal error box.
    void showError(const std::string& message) const;
    // What guarded() hands its errors to.
    ErrorSink sink() const
    {
        return [this](const std::string& message) { showError(message); };
    }

    // How the error box is shown; tests replace it to record title and text.
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;
    void setErrorBox(ErrorBox box) { errorBox = std::move(box); }
    static void showModalErrorBox(const QString& title, const QString& text);

private:
    QString windowTitle;
    ErrorBox errorBox;
};

// The title from the program file's path: the file name up to its first full
// stop, every character after the first in lower case.
QString applicationTitle(const QString& programPath);
// The error box's text: a full stop is appended when the message is not empty
// and its last character's code is greater than that of ".".
QString errorBoxText(const QString& message);
