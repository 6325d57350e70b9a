/*
 * The returned callable keeps a reference to parent, which must outlive it, and relies on ok to
 * tell cancelling from accepting the starting value.
 */
#include "features/shared/askvalue.h"

#include <QInputDialog>

AskValue askValueWithQtDialog(QWidget& parent)
{
    return [&parent](const QString& title, const QString& label, double value, double low, double high, int decimals) {
        bool ok = false;
        const double chosen = QInputDialog::getDouble(parent.window(), title, label, value, low, high, decimals, &ok);
        return ok ? std::optional<double>(chosen) : std::nullopt;
    };
}
