#include "features/channels/mathtrace.h"

#include "display/scopechart.h"
#include "features/shared/choiceitems.h"
#include "features/shared/menuitem.h"
#include "scope/statustexts.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

MathTrace::MathTrace(
    QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const SampleRate& rate, const VoltScales& volts)
    : QObject(&menu),
      m_chart(chart),
      m_shown(shown),
      m_rate(rate),
      m_volts(volts),
      m_askValue(askValueWithQtDialog(chart)),
      m_items(new ChoiceItems(this, [this](int operation) { setOperation(MathOperation(operation)); }))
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
    QAction* window = addNamedItem(*choices, "mathWindow", tr("Mittelungslänge…"));
    QAction* corner = addNamedItem(*choices, "mathCorner", tr("Grenzfrequenz…"));
    connect(window, &QAction::triggered, this, [this] {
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
    choose({operation, m_choice.window, m_choice.cornerHz});
}

void MathTrace::setWindow(int samples)
{
    choose({m_choice.operation, std::clamp(samples, MathChoice::MinWindow, MathChoice::MaxWindow), m_choice.cornerHz});
}

void MathTrace::setCorner(double hz)
{
    choose({m_choice.operation, m_choice.window, std::clamp(hz, MinCornerHz, MaxCornerHz)});
}

void MathTrace::choose(const MathChoice& choice)
{
    m_choice = choice;
    m_items->show(int(choice.operation));
    update(m_shown ? &*m_shown : nullptr);
    emit changed();
}

void MathTrace::sweepShown(const Sweep& sweep, SweepPresenter::Source)
{
    if (m_choice.operation != MathOperation::Off || m_measurement)
        update(&sweep);
}

void MathTrace::voltsChanged()
{
    if (m_choice.operation != MathOperation::Off)
        update(m_shown ? &*m_shown : nullptr);
}

void MathTrace::update(const Sweep* sweep)
{
    const std::vector<double> values
        = sweep ? mathValues(*sweep, m_choice, m_volts.bInA(), m_rate.of(*sweep)) : std::vector<double>();
    m_measurement = measureValues(values);
    if (values.empty()) {
        m_chart.setMathTrace(nullptr);
        return;
    }
    const std::vector<Sample> drawn = mathDrawn(values, m_choice.operation, m_volts.span(), !m_volts.a().ownUnit());
    m_chart.setMathTrace(&drawn, mathLabel(m_choice));
}

QString MathTrace::readout() const
{
    if (!m_shown)
        return {};
    const bool cornered = m_choice.operation == MathOperation::LowPass || m_choice.operation == MathOperation::HighPass;
    if (cornered && !m_measurement)
        return tr("%1: braucht die Abtastrate").arg(mathLabel(m_choice));
    return channelFieldText(mathLabel(m_choice), m_measurement, m_volts.a(), m_rate.of(m_shown));
}
