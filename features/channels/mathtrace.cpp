#include "features/channels/mathtrace.h"

#include "display/scopechart.h"
#include "features/shared/choiceitems.h"
#include "scope/statustexts.h"

#include <QMenu>

MathTrace::MathTrace(
    QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const SampleRate& rate, const VoltScales& volts)
    : QObject(&menu),
      m_chart(chart),
      m_shown(shown),
      m_rate(rate),
      m_volts(volts),
      m_items(new ChoiceItems(this, [this](int operation) { setOperation(MathOperation(operation)); }))
{
    setObjectName(QStringLiteral("mathTrace"));
    QMenu* choices = menu.addMenu(tr("&Rechnen"));
    choices->setObjectName(QStringLiteral("mathMenu"));
    for (const MathOperation operation :
        {MathOperation::Off, MathOperation::Sum, MathOperation::AMinusB, MathOperation::BMinusA})
        m_items->add(*choices, operation == MathOperation::Off ? tr("Aus") : QString::fromUtf8(mathName(operation)),
            int(operation));
    m_items->show(int(MathOperation::Off));
}

void MathTrace::setOperation(MathOperation operation)
{
    m_operation = operation;
    m_items->show(int(operation));
    update(m_shown ? &*m_shown : nullptr);
    emit changed();
}

void MathTrace::sweepShown(const Sweep& sweep, SweepPresenter::Source)
{
    if (m_operation != MathOperation::Off || m_measurement)
        update(&sweep);
}

void MathTrace::voltsChanged()
{
    if (m_operation != MathOperation::Off)
        update(m_shown ? &*m_shown : nullptr);
}

void MathTrace::update(const Sweep* sweep)
{
    const std::vector<double> values = sweep ? mathValues(*sweep, m_operation, m_volts.bInA()) : std::vector<double>();
    m_measurement = measureValues(values);
    if (values.empty()) {
        m_chart.setMathTrace(nullptr);
        return;
    }
    const std::vector<std::uint8_t> drawn = mathDrawn(values, m_operation);
    m_chart.setMathTrace(&drawn);
}

QString MathTrace::readout() const
{
    if (!m_shown)
        return {};
    return channelFieldText(QString::fromUtf8(mathName(m_operation)), m_measurement, m_volts.a(), m_rate.of(m_shown));
}
