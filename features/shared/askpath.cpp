/*
 * Each function returns a callable that keeps a reference to parent, so parent must outlive it;
 * the dialog is built at the call and blocks until the user picks or cancels.
 */
#include "features/shared/askpath.h"

#include <QFileDialog>

AskOpenPath askOpenPathWithQtDialog(QWidget& parent)
{
    return [&parent](const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(
            parent.window(), caption, QString(), filter, nullptr, QFileDialog::DontUseNativeDialog);
    };
}

AskSavePath askSavePathWithQtDialog(QWidget& parent)
{
    return [&parent](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(
            parent.window(), caption, suggested, filter, nullptr, QFileDialog::DontUseNativeDialog);
    };
}
