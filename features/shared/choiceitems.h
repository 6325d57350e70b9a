#pragma once
// One choice among menu items, as a bench scope's selector: each item stands
// for a value, is checkable, and one is checked at a time (none while the
// value in use is no item's). The user's pick runs the chosen callback with
// its value; show() checks the value in use without running it.
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;

class ChoiceItems : public QObject {
    Q_OBJECT
public:
    // chosen runs with an item's value when the user picks it.
    ChoiceItems(QObject* parent, std::function<void(int)> chosen);

    // A new item of menu for value, named name where one is given.
    QAction* add(QMenu& menu, const QString& text, int value, const char* name = nullptr);
    // item, made elsewhere (with its keys, say), for value.
    QAction* add(QAction* item, int value);
    // An item of menu for each channel, "Kanal A" to "Kanal H", its index the value.
    std::vector<QAction*> addChannels(QMenu& menu);
    // Checks the item for value; none where no item has it.
    void show(int value);
    // The checked item's value; none while none is checked.
    std::optional<int> value() const;

private:
    QActionGroup* m_group;
    std::function<void(int)> m_chosen;
};
