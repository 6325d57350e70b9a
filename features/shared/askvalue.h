#pragma once
// Asking the user for a number: from low to high with decimals, starting at
// value; nothing when cancelled. Menus ask through Qt's own dialog unless
// tests replace it.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

using AskValue = std::function<std::optional<double>(
    const QString& title, const QString& label, double value, double low, double high, int decimals)>;

// Qt's dialog over parent's window, looked up when it asks.
AskValue askValueWithQtDialog(QWidget& parent);
