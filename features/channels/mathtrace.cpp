#include "features/channels/mathtrace.h"

#include "display/scopechart.h"
#include "scope/statustexts.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

MathTrace::MathTrace(
    QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const SampleRate& rate, const VoltScales& volts)
    : QObject(&menu),
      m_chart(chart),
      m_shown(shown),
      m_rate(rate),
      m_volts(volts)
{
    QMenu* choices = menu.addMenu(tr("&Rechnen"));
    choices->setObjectName(QStringLiteral("mathMenu"));
    auto* group = new QActionGroup(choices);
    const MathOperation operations[]
        = {MathOperation::Off, MathOperation::Sum, MathOperation::AMinusB, MathOperation::BMinusA};
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const MathOperation operation = operations[i];
        QAction* item
            = choices->addAction(operation == MathOperation::Off ? tr("Aus") : QString::fromUtf8(mathName(operation)));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, operation] { setOperation(operation); });
        m_items[i] = item;
    }
    m_items[0]->setChecked(true);
}

void MathTrace::setOperation(MathOperation operation)
{
    m_operation = operation;
    m_items[std::size_t(operation)]->setChecked(true);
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
