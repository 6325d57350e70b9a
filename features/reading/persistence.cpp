/*
 * Gathers live sweeps in a map of shades and turns it into a picture that the chart draws beneath
 * the trace. sweepShown() only fills the map and leaves the drawing to a one-shot timer, so that
 * sweeps arriving within a frame share one redraw(). Changes of depth, span and XY mode go through
 * setDepth(), which begins the map again.
 */
#include "features/reading/persistence.h"

#include "display/colorscheme.h"
#include "display/scopechart.h"
#include "features/shared/choiceitems.h"
#include "features/shared/optionvalue.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QMenu>

#include <array>

Persistence::Persistence(QMenu& extras, ScopeChart& chart, const SweepEngine& engine, const VoltScales& volts)
    : QObject(&extras),
      m_chart(chart),
      m_engine(engine),
      m_volts(volts),
      m_items(
          new ChoiceItems(this, [this](int depth) { setDepth(depth == Off ? std::nullopt : std::optional(depth)); }))
{
    setObjectName(QStringLiteral("persistence"));
    setShade(ColorScheme::DesignedPersistence);
    QMenu* menu = extras.addMenu(tr("Nachleuchten"));
    menu->setObjectName(QStringLiteral("persistenceMenu"));
    const std::array<std::pair<QString, std::optional<int>>, 4> choices = {{{tr("Aus"), std::nullopt},
        {tr("8 Sweeps"), 8}, {tr("64 Sweeps"), 64}, {tr("unendlich"), PersistenceMap::Unending}}};
    for (const auto& [text, depth] : choices)
        m_items->add(*menu, text, depth.value_or(Off))
            ->setObjectName(QStringLiteral("persistence") + (depth ? QString::number(*depth) : QStringLiteral("Off")));
    m_items->show(Off);
    m_frame.setSingleShot(true);
    connect(&m_frame, &QTimer::timeout, this, [this] { redraw(); });
}

QVariant Persistence::depthSetting() const
{
    return variantOf(m_depth);
}

void Persistence::setDepthSetting(const QVariant& depth)
{
    setDepth(optionalOf<int>(depth));
}

void Persistence::setDepth(std::optional<int> depth)
{
    m_depth = depth;
    m_items->show(depth.value_or(Off));
    if (!depth) {
        m_frame.stop();
        m_map.reset(0, 1, 0);
        m_chart.setUnderlay(nullptr, 0);
    } else {
        // A sweep of 5000 samples spans 5001 positions, which share 1024 columns; one of 500 gets
        // 501 columns, one for each position.
        m_map.reset(std::min(span(), MaxColumns), span(), *depth);
        redraw();
    }
    emit changed();
}

std::int32_t Persistence::span() const
{
    // The designed drawing puts a sweep's first sample at 1, drawn samples at
    // their position: one more position than the length covers both.
    return m_xy ? std::int32_t(m_map.span().counts) : m_engine.length() + 1;
}

void Persistence::setXy(bool on, std::size_t across, std::size_t up)
{
    m_xy = on;
    m_across = across;
    m_up = up;
    // The depth stays, but span() may now count something else, so the map has to start over with
    // its new length.
    setDepth(m_depth);
}

void Persistence::fitMap()
{
    // Compared before each live sweep is added; a reset keeps the depth.
    if (m_map.length() != span())
        m_map.reset(std::min(span(), MaxColumns), span(), m_map.depth());
}

void Persistence::sweepShown(const Sweep& sweep, SweepPresenter::Source source)
{
    if (!m_depth || source != SweepPresenter::Source::Live)
        return;
    fitMap();
    if (m_xy)
        m_map.addXy(sweep, m_across, m_up);
    else
        m_map.add(sweep);
    // A running timer already stands for a redraw to come. Restarting it would put the picture off
    // for as long as sweeps come faster than frames.
    if (!m_frame.isActive())
        m_frame.start(m_chart.frameIntervalMs());
}

void Persistence::spanChanged()
{
    // Set before setDepth(), since in XY span() reads the counts from the map.
    m_map.setSpan(m_volts.span());
    setDepth(m_depth);
}

void Persistence::clear()
{
    if (!m_depth)
        return;
    m_map.clear();
    redraw();
}

void Persistence::setShade(QRgb full)
{
    // The format is premultiplied, so each colour part is scaled by the alpha: a red of 200 at
    // shade 51 is stored as 200 * 51 / 255 = 40.
    for (int a = 0; a < 256; ++a)
        m_colors[std::size_t(a)] = qRgba(qRed(full) * a / 255, qGreen(full) * a / 255, qBlue(full) * a / 255, a);
    if (m_depth)
        redraw();
}

void Persistence::redraw()
{
    m_map.shades(m_shades);
    if (m_picture.width() != m_map.columns())
        m_picture = QImage(m_map.columns(), PersistenceMap::Rows, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < PersistenceMap::Rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(row));
        const std::uint8_t* shade = m_shades.data() + std::size_t(row) * std::size_t(m_map.columns());
        for (int column = 0; column < m_map.columns(); ++column)
            line[column] = m_colors[shade[column]];
    }
    // Each row centred on its value, as a byte's are.
    const SampleSpan& span = m_map.span();
    const double half = m_map.rowHeight() / 2;
    // The chart is given the address of the member picture, not of a local one. With a span of
    // 0..255 and rows one count high, the picture reaches from -0.5 to 255.5.
    m_chart.setUnderlay(
        &m_picture, m_map.length(), {span.low - half, span.low + span.counts - half}, m_xy ? span.low : 0);
}
