/*
 * Adds the items for trigger level, hysteresis and holdoff to a menu and carries the entered
 * values on. Hysteresis and holdoff are kept by the engine alone: the getters read them there, and
 * the setters write them there before emitting changed(). The level goes to the slider instead,
 * with no changed() from here. The dialogs are reached through two stored functions, set in the
 * constructor and replaceable afterwards.
 */
#include "features/trigger/triggersettings.h"

#include "display/stepslider.h"
#include "scope/levelentry.h"
#include "scope/sweepengine.h"
#include "scope/voltscales.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

TriggerSettings::TriggerSettings(QMenu& menu, SweepEngine& engine, StepSlider& level, const VoltScales& volts)
    : QObject(&menu),
      m_engine(engine),
      m_level(level),
      m_volts(volts)
{
    setObjectName(QStringLiteral("triggerSettings"));
    m_askValue = askValueWithQtDialog(menu);
    // The menu is this object's parent, so the captured reference lasts as long as the function
    // does. A cancelled dialog returns an empty string as well; only ok tells it from an emptied
    // line.
    m_askText = [&menu](const QString& title, const QString& label, const QString& text) {
        bool ok = false;
        const QString chosen = QInputDialog::getText(menu.window(), title, label, QLineEdit::Normal, text, &ok);
        return ok ? std::optional<QString>(chosen) : std::nullopt;
    };
    menu.addSeparator();
    connect(addItem(menu, "triggerLevel", tr("Triggerpegel…")), &QAction::triggered, this, &TriggerSettings::askLevel);
    QAction* hysteresis = addItem(menu, "hysteresis", tr("Hysterese…"));
    QAction* holdoff = addItem(menu, "holdoff", tr("Holdoff…"));
    // Without an answer nothing is set and changed() is not emitted; the same holds for the
    // holdoff below.
    connect(hysteresis, &QAction::triggered, this, [this] {
        if (const std::optional<double> bits = m_askValue(tr("Hysterese"),
                tr("Der Trigger löst erst wieder aus, wenn das Signal so viele Bit jenseits des "
                   "Pegels war (0: aus):"),
                m_engine.hysteresis(), 0, SweepEngine::MaxHysteresis, 0))
            setHysteresis(int(*bits));
    });
    connect(holdoff, &QAction::triggered, this, [this] {
        if (const std::optional<double> samples
            = m_askValue(tr("Holdoff"), tr("Nach jedem Sweep so viele Samples lang kein Trigger (0: aus):"),
                m_engine.holdoff(), 0, SweepEngine::MaxHoldoff, 0))
            setHoldoff(int(*samples));
    });
}

// The action belongs to this object: QMenu::addAction() shows an existing action without taking
// ownership.
QAction* TriggerSettings::addItem(QMenu& menu, const char* name, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    menu.addAction(action);
    return action;
}

void TriggerSettings::askLevel()
{
    const SampleSpan& span = m_volts.span();
    // Volts depend on the channel, so the scale is that of the channel the engine triggers on. The
    // label's example is the middle of the span in volts, to two significant digits: 2.496 reads
    // 2.5.
    const VoltScale& scale = m_volts.of(m_engine.triggerSource());
    // Values in their own unit have no volts: a level is one of them.
    const QString label = scale.ownUnit() ? tr("Pegel (%1 bis %2):").arg(span.low).arg(span.high())
                                          : tr("Pegel in Bit (%1 bis %2) oder in Volt mit V (etwa %3 V):")
                                                .arg(span.low)
                                                .arg(span.high())
                                                .arg(QString::number(scale.voltsOf(span.middle()), 'g', 2));
    QString text = QString::number(m_level.value());
    QString complaint;
    // Asked again until the entry is a level or the dialog is cancelled.
    while (const std::optional<QString> entry = m_askText(tr("Triggerpegel"), complaint + label, text)) {
        if (const std::optional<int> bits = levelFromEntry(*entry, scale.fullScale(), span)) {
            m_level.setValue(*bits);
            return;
        }
        // The refused text is offered again as typed, so that a slip can be corrected instead of
        // entered anew.
        text = *entry;
        complaint = tr("„%1“ ist kein Pegel.\n").arg(entry->trimmed());
    }
}

int TriggerSettings::hysteresis() const
{
    return m_engine.hysteresis();
}

void TriggerSettings::setHysteresis(int bits)
{
    m_engine.setHysteresis(bits);
    emit changed();
}

int TriggerSettings::holdoff() const
{
    return m_engine.holdoff();
}

void TriggerSettings::setHoldoff(int samples)
{
    m_engine.setHoldoff(samples);
    emit changed();
}
