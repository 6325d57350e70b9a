/*
 * Adds the hysteresis and holdoff items to a menu and carries the chosen numbers into the sweep
 * engine. A click asks for a number through m_askNumber, starting from the engine's present value;
 * the setter stores the answer and emits changed(). The engine holds the values, so no copy here
 * can go stale.
 */
#include "app/triggersettings.h"

#include "scope/sweepengine.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

TriggerSettings::TriggerSettings(QMenu& menu, SweepEngine& engine)
    : QObject(&menu),
      m_engine(engine)
{
    // Cancelling gives nullopt, which keeps 0 free as a real answer meaning "off". The menu is
    // captured by reference; it is this object's parent.
    m_askNumber = [&menu](const QString& title, const QString& label, int value, int low, int high) {
        bool ok = false;
        const int chosen = QInputDialog::getInt(menu.window(), title, label, value, low, high, 1, &ok);
        return ok ? std::optional<int>(chosen) : std::nullopt;
    };
    menu.addSeparator();
    QAction* hysteresis = addItem(menu, "hysteresis", QStringLiteral("Hysterese\u2026"));
    QAction* holdoff = addItem(menu, "holdoff", QStringLiteral("Holdoff\u2026"));
    connect(hysteresis, &QAction::triggered, this, [this] {
        if (const std::optional<int> bits = m_askNumber(QStringLiteral("Hysterese"),
                QStringLiteral("Der Trigger l\u00F6st erst wieder aus, wenn das Signal so viele Bit jenseits des "
                               "Pegels war (0: aus):"),
                m_engine.hysteresis(), 0, SweepEngine::MaxHysteresis))
            setHysteresis(*bits);
    });
    connect(holdoff, &QAction::triggered, this, [this] {
        if (const std::optional<int> samples = m_askNumber(QStringLiteral("Holdoff"),
                QStringLiteral("Nach jedem Sweep so viele Samples lang kein Trigger (0: aus):"), m_engine.holdoff(), 0,
                SweepEngine::MaxHoldoff))
            setHoldoff(*samples);
    });
}

QAction* TriggerSettings::addItem(QMenu& menu, const char* name, const QString& text)
{
    // Owned by this object; addAction() does not give the menu ownership.
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    menu.addAction(action);
    return action;
}

void TriggerSettings::setHysteresis(int bits)
{
    // The engine is set before the signal, so a listener reading it finds the new value. changed()
    // also follows a call that sets the same value again.
    m_engine.setHysteresis(bits);
    emit changed();
}

void TriggerSettings::setHoldoff(int samples)
{
    m_engine.setHoldoff(samples);
    emit changed();
}
