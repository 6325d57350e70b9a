/*
 * Calculates a trace from channels of a sweep, puts it on the chart and offers its measurement as
 * text. The setters change one field in a copy of m_choice and pass it to choose, which stores it,
 * marks the matching items and recalculates from m_shown. New sweeps and changed volts also lead
 * to update, which sets both m_measurement and the chart's trace, so the readout and the curve
 * come from the same values.
 */
#include "features/channels/mathtrace.h"

#include "base/wireformat.h"
#include "display/scopechart.h"
#include "features/shared/choiceitems.h"
#include "features/shared/menuitem.h"
#include "scope/statustexts.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <tuple>

MathTrace::MathTrace(
    QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const SampleRate& rate, const VoltScales& volts)
    : QObject(&menu),
      m_chart(chart),
      m_shown(shown),
      m_rate(rate),
      m_volts(volts),
      m_askValue(askValueWithQtDialog(chart)),
      m_items(new ChoiceItems(this, [this](int operation) { setOperation(MathOperation(operation)); })),
      m_firstItems(new ChoiceItems(this, [this](int channel) { setFirst(channel); })),
      m_secondItems(new ChoiceItems(this, [this](int channel) { setSecond(channel); }))
{
    setObjectName(QStringLiteral("mathTrace"));
    QMenu* choices = menu.addMenu(tr("&Rechnen"));
    choices->setObjectName(QStringLiteral("mathMenu"));
    m_items->add(*choices, tr("Aus"), int(MathOperation::Off));
    for (const MathOperation operation : {MathOperation::Sum, MathOperation::AMinusB, MathOperation::BMinusA})
        m_items->add(*choices, QString::fromUtf8(mathName(operation)), int(operation));
    choices->addSeparator();
    m_items->add(*choices, tr("Gleitender Mittelwert"), int(MathOperation::Average), "mathAverage");
    m_items->add(*choices, tr("Tiefpass"), int(MathOperation::LowPass), "mathLowPass");
    m_items->add(*choices, tr("Hochpass"), int(MathOperation::HighPass), "mathHighPass");
    choices->addSeparator();
    // The channels that stand for A and B (and the one a filter takes).
    for (auto [items, title, name] : {std::tuple {&m_firstItems, tr("&Erster Kanal"), "mathFirst"},
             std::tuple {&m_secondItems, tr("&Zweiter Kanal"), "mathSecond"}}) {
        QMenu* channels = choices->addMenu(title);
        channels->setObjectName(QLatin1String(name));
        (*items)->addChannels(*channels);
    }
    m_firstItems->show(0);
    m_secondItems->show(1);
    QAction* window = addNamedItem(*choices, "mathWindow", tr("Mittelungslänge…"));
    QAction* corner = addNamedItem(*choices, "mathCorner", tr("Grenzfrequenz…"));
    connect(window, &QAction::triggered, this, [this] {
        // An empty answer leaves the window as it was. The limits given to the question are the
        // ones setWindow clamps to.
        if (const std::optional<double> samples = m_askValue(tr("Gleitender Mittelwert"), tr("Samples je Mittelwert:"),
                m_choice.window, MathChoice::MinWindow, MathChoice::MaxWindow, 0))
            setWindow(int(*samples));
    });
    connect(corner, &QAction::triggered, this, [this] {
        if (const std::optional<double> hz = m_askValue(
                tr("Tief- und Hochpass"), tr("Grenzfrequenz (Hz):"), m_choice.cornerHz, MinCornerHz, MaxCornerHz, 3))
            setCorner(*hz);
    });
    m_items->show(int(MathOperation::Off));
}

void MathTrace::setOperation(MathOperation operation)
{
    MathChoice choice = m_choice;
    choice.operation = operation;
    choose(choice);
}

void MathTrace::setWindow(int samples)
{
    MathChoice choice = m_choice;
    // Clamped here as well, since a caller other than the dialog may pass any number.
    choice.window = std::clamp(samples, MathChoice::MinWindow, MathChoice::MaxWindow);
    choose(choice);
}

void MathTrace::setCorner(double hz)
{
    MathChoice choice = m_choice;
    choice.cornerHz = std::clamp(hz, MinCornerHz, MaxCornerHz);
    choose(choice);
}

void MathTrace::setFirst(int channel)
{
    MathChoice choice = m_choice;
    // Clamped while still an int: -1 becomes 0, whereas converting it to std::size_t first would
    // give a huge index.
    choice.first = std::size_t(std::clamp(channel, 0, WireFormats::MaxChannels - 1));
    choose(choice);
}

void MathTrace::setSecond(int channel)
{
    MathChoice choice = m_choice;
    choice.second = std::size_t(std::clamp(channel, 0, WireFormats::MaxChannels - 1));
    choose(choice);
}

void MathTrace::choose(const MathChoice& choice)
{
    // Stored before anything else, because update reads m_choice, and so may whoever is connected
    // to changed. The items are marked here too, so that a choice made through a setter shows in
    // the menus just like one made by a click.
    m_choice = choice;
    m_items->show(int(choice.operation));
    m_firstItems->show(int(choice.first));
    m_secondItems->show(int(choice.second));
    update(m_shown ? &*m_shown : nullptr);
    emit changed();
}

void MathTrace::sweepShown(const Sweep& sweep, SweepPresenter::Source)
{
    // With the operation off, sweeps are passed over to save the work, but a measurement still
    // held lets one through so that update can replace it.
    if (m_choice.operation != MathOperation::Off || m_measurement)
        update(&sweep);
}

void MathTrace::voltsChanged()
{
    // The values depend on the scales, B's being brought to A's through bInA, so the same sweep
    // has to be calculated again.
    if (m_choice.operation != MathOperation::Off)
        update(m_shown ? &*m_shown : nullptr);
}

void MathTrace::update(const Sweep* sweep)
{
    // Without a sweep the values are empty, which takes the trace off the chart below.
    const std::vector<double> values
        = sweep ? mathValues(*sweep, m_choice, m_volts.bInA(), m_rate.of(*sweep)) : std::vector<double>();
    // Assigned before the early return, so that a sweep yielding no values does not leave the
    // previous one's measurement in the readout.
    m_measurement = measureValues(values);
    if (values.empty()) {
        m_chart.setMathTrace(nullptr);
        return;
    }
    // This vector ends with the call to update, so the pointer handed to the chart is valid only
    // for the length of setMathTrace.
    const std::vector<Sample> drawn = mathDrawn(values, m_choice.operation, m_volts.span(), !m_volts.a().ownUnit());
    m_chart.setMathTrace(&drawn, mathLabel(m_choice));
}

QString MathTrace::readout() const
{
    if (!m_shown)
        return {};
    // The corner of these two filters is in Hz and needs a sample rate, so a missing measurement
    // is explained by that text. The moving average counts in samples and is not included.
    const bool cornered = m_choice.operation == MathOperation::LowPass || m_choice.operation == MathOperation::HighPass;
    if (cornered && !m_measurement)
        return tr("%1: braucht die Abtastrate").arg(mathLabel(m_choice));
    return channelFieldText(mathLabel(m_choice), m_measurement, m_volts.a(), m_rate.of(m_shown));
}
