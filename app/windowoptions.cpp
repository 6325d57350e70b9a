#include "app/windowoptions.h"

#include "app/mainwindow.h"
#include "features/shared/optionvalue.h"

#include <QAction>
#include <QPointF>
#include <QVariant>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {
// A table's name for an object of the window that is not there, or not
// what the table says, is a fault of the program, not of the options.
QObject& holderOf(MainWindow& window, const char* object)
{
    auto* holder = window.findChild<QObject*>(QLatin1String(object));
    if (!holder)
        throw std::logic_error(std::string("no option holder ") + object);
    return *holder;
}

QVariant valueOf(MainWindow& window, const OptionHolder& holder)
{
    return holderOf(window, holder.object).property(holder.property);
}

void setValue(MainWindow& window, const OptionHolder& holder, const QVariant& value)
{
    if (!holderOf(window, holder.object).setProperty(holder.property, value))
        throw std::logic_error(std::string("no property ") + holder.object + "." + holder.property);
}

// The on/off item that holds a flag; none for a flag the window reads itself.
QAction* itemOf(MainWindow& window, const char* item)
{
    if (!item)
        return nullptr;
    auto* action = qobject_cast<QAction*>(&holderOf(window, item));
    if (!action)
        throw std::logic_error(std::string(item) + " is no item");
    return action;
}

// A number's or a pair's field as its holder's property holds it, and back.
template <class T>
QVariant propertyOf(const T& value)
{
    return QVariant::fromValue(value);
}

template <class T>
QVariant propertyOf(const std::optional<T>& value)
{
    return variantOf(value);
}

QVariant propertyOf(const std::optional<std::pair<int, int>>& pair)
{
    return pair ? QVariant(QPointF(pair->first, pair->second)) : QVariant();
}

template <class T>
void readInto(T& field, const QVariant& value)
{
    field = value.value<T>();
}

template <class T>
void readInto(std::optional<T>& field, const QVariant& value)
{
    field = optionalOf<T>(value);
}

void readInto(std::optional<std::pair<int, int>>& field, const QVariant& value)
{
    const QPointF pair = value.toPointF();
    field = value.isValid() ? std::optional(std::make_pair(int(std::lround(pair.x())), int(std::lround(pair.y()))))
                            : std::nullopt;
}
}

StartOptions optionsOf(MainWindow& window)
{
    StartOptions options;
    options.port = window.portText();
    options.baud = valueOf(window, {"baudBox", "currentText"}).toString();
    options.frame = valueOf(window, {"wireFormat", "frame"}).toString();
    options.reconnect = itemOf(window, "reconnect")->isChecked();
    options.reconnectByName = itemOf(window, "reconnectByName")->isChecked();
    for (const NumberOption& number : numberOptions())
        std::visit([&](auto field) { readInto(options.*field, valueOf(window, number.holder)); }, number.field);
    for (const ChoiceOption& choice : choiceOptions())
        if (const QVariant value = valueOf(window, choice.holder); value.isValid())
            setChoiceValue(choice, options, value.toInt());
    for (const PairOption& pair : pairOptions())
        readInto(options.*pair.field, valueOf(window, pair.holder));
    for (const FlagOption& flag : flagOptions())
        if (const QAction* item = itemOf(window, flag.item))
            options.setOn(flag.name, item->isChecked() != flag.shownOff);
    return options;
}

namespace {
// The choices the data format holds (wireFormat) or the others.
void applyChoices(MainWindow& window, const StartOptions& options, bool wireFormat)
{
    for (const ChoiceOption& choice : choiceOptions())
        if (const std::optional<int> value = choiceValue(choice, options);
            value && (choice.holder.object == std::string_view("wireFormat")) == wireFormat)
            setValue(window, choice.holder, *value);
}
}

void applyOptions(MainWindow& window, const StartOptions& options)
{
    // In the tables' order; an option left unset leaves its holder as it is.
    // The data format first: a level or a cursor is in the counts it spans.
    applyChoices(window, options, true);
    for (const NumberOption& number : numberOptions())
        if (const QVariant value = std::visit([&](auto field) { return propertyOf(options.*field); }, number.field);
            value.isValid())
            setValue(window, number.holder, value);
    applyChoices(window, options, false);
    itemOf(window, "reconnect")->setChecked(options.reconnect);
    itemOf(window, "reconnectByName")->setChecked(options.reconnectByName);
    // After the channels: XY takes two, and only two channels can hide one.
    for (const FlagOption& flag : flagOptions())
        if (QAction* item = itemOf(window, flag.item))
            item->setChecked(options.isOn(flag.name) != flag.shownOff);
    // After the length: the cursors stay within the sweep.
    for (const PairOption& pair : pairOptions())
        if (const QVariant value = propertyOf(options.*pair.field); value.isValid())
            setValue(window, pair.holder, value);
    if (options.frame)
        setValue(window, {"wireFormat", "frame"}, *options.frame);
    if (options.port)
        window.enterPort(*options.port);
    if (options.baud)
        window.enterBaudRate(*options.baud);
    if (options.record)
        window.recordTo(*options.record);
    for (const QString& reference : options.references)
        window.loadReference(reference);
    if (options.scpiPort) {
        setValue(window, {"remoteServer", "port"}, *options.scpiPort);
        if (!options.scpiListen.isEmpty())
            setValue(window, {"remoteServer", "address"}, options.scpiListen);
        itemOf(window, "remoteControl")->setChecked(true);
    }
    if (options.replay)
        window.replay(*options.replay);
    else if (options.isOn("start"))
        window.pressStart();
    if (options.isOn("autoset"))
        QMetaObject::invokeMethod(&holderOf(window, "autoSetItem"), "runSoon");
}
