#pragma once
// A value that may be unset as a Qt property holds it: unset as an invalid
// QVariant. The start options set and read a feature's settings through its
// properties, so they need no accessor of the window's.
#include <QVariant>

#include <optional>

template <class T>
QVariant variantOf(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

template <class T>
std::optional<T> optionalOf(const QVariant& value)
{
    return value.isValid() ? std::optional<T>(value.value<T>()) : std::nullopt;
}
