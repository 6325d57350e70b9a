#pragma once
// Asking the user for a file: Qt's own dialog, which works without a desktop
// portal and asks before replacing a file, over parent's window, looked up
// when it asks; empty when cancelled. Tests replace them.
#include <QString>

#include <functional>

class QWidget;

using AskOpenPath = std::function<QString(const QString& caption, const QString& filter)>;
AskOpenPath askOpenPathWithQtDialog(QWidget& parent);

// suggested: the path the dialog starts at.
using AskSavePath = std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>;
AskSavePath askSavePathWithQtDialog(QWidget& parent);
