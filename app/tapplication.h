#pragma once
// The application object: title, message loop, pumping of pending messages and
// the error box. One instance, Application, created by main().
#include <QString>

#include <functional>
#include <string>

class QApplication;

class TApplication {
public:
    explicit TApplication(QApplication& app);
    ~TApplication();

    const QString& Title() const { return title; }
    // Runs the message loop until Terminate(); returns the exit code.
    int Run();
    // Ends the message loop once the messages already queued are handled.
    void Terminate();
    // Handles every waiting message, including those other threads sent, then returns.
    void ProcessMessages();
    // Shows message in the modal error box.
    void ShowException(const std::string& message);

    // How the error box is shown; tests replace it to record title and text.
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;
    void SetErrorBox(ErrorBox box) { errorBox = std::move(box); }
    static void ShowModalErrorBox(const QString& title, const QString& text);

private:
    QApplication& qapp;
    QString title;
    ErrorBox errorBox;
};

extern TApplication* Application;

// The title from the program file's path: the file name up to its first full
// stop, every character after the first in lower case.
QString applicationTitle(const QString& programPath);
// The error box's text: a full stop is appended when the message is not empty
// and its last character's code is greater than that of ".".
QString errorBoxText(const QString& message);
