#pragma once
// A reference voltage's submenu: "5 V", "3,3 V" or "Andere…" (asked for),
// and where the scale may follow another channel's, an item for that first.
#include "features/shared/askvalue.h"
#include "scope/fullscale.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class ChoiceItems;
class QMenu;

class ReferenceVoltsMenu : public QObject {
    Q_OBJECT
public:
    // scale: the one whose reference the menu shows. followText names the
    // item that follows another channel's; empty for none.
    ReferenceVoltsMenu(QMenu& parent, const QString& title, const char* objectName, const VoltScale& scale,
        const QString& followText = {});

    void setAskValue(AskValue ask) { m_askValue = std::move(ask); }
    QMenu& menu() const { return *m_menu; }
    // Checks the item of the scale's reference, or the following item.
    void show(bool following = false);

signals:
    // A choice: volts, or empty to follow.
    void chosen(std::optional<double> volts);

private:
    enum Choice : std::uint8_t { Follow, FiveVolts, BoardVolts, OtherVolts };
    void choose(Choice choice, const QString& title);

    QMenu* m_menu;
    AskValue m_askValue;
    ChoiceItems* m_choices;
    const VoltScale& m_scale;
    bool m_canFollow;
    bool m_following = false;
};
