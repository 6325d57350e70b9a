/*
 * Keeps up to four traces in the chart's list of references, taken from the sweep shown or read
 * from a file. Both ways end in add(), which gives the trace the next slot in turn and replaces
 * the one that held it. The chart owns the list; this class remembers only the next slot and the
 * channel to keep. load() throws on failure, and the menu item passes that on to the error sink.
 */
#include "features/reading/referencetraces.h"

#include "base/exception.h"
#include "base/wireformat.h"
#include "display/scopechart.h"
#include "features/shared/askpath.h"
#include "features/shared/choiceitems.h"
#include "features/shared/menuitem.h"
#include "recording/wavreader.h"
#include "scope/sweepcsv.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace {
// More than a sweep can hold is not read: a large file cannot stall the window.
constexpr std::size_t MostSamples = SweepEngine::MaxLength;
constexpr qint64 MostCsvBytes = 64 << 20;

// A file without samples is no trace.
std::vector<Sample> nonEmpty(std::vector<Sample> samples)
{
    // Thrown as the bare reason; load() puts the file's path in front of it.
    if (samples.empty())
        throw Exception(QCoreApplication::translate("ReferenceTraces", "Sie enthält keine Samples.").toStdString());
    return samples;
}
}

// The file's ending alone decides how it is read: .wav in upper or lower case as a recording,
// anything else as CSV. The rate is left out where none is known, so callers must expect samples
// without one.
std::pair<std::vector<Sample>, std::optional<double>> traceFileSamples(const QString& path)
{
    if (path.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive)) {
        WavReader wav(path);
        std::vector<std::uint8_t> bytes;
        // One read may bring fewer samples than asked for, so it repeats with what is still wanted
        // until the file ends or a sweep's most is reached.
        while (!wav.atEnd() && bytes.size() < MostSamples)
            wav.read(MostSamples - bytes.size(), bytes);
        std::vector<Sample> samples(bytes.begin(), bytes.end());
        const auto rate = double(wav.format().sampleRate);
        // A rate of 0 in the header counts as not stated.
        return {nonEmpty(std::move(samples)), rate > 0 ? std::optional(rate) : std::nullopt};
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Exception(
            QCoreApplication::translate("ReferenceTraces", "Die Datei lässt sich nicht lesen.").toStdString());
    // Reads no more than 64 MiB (64 << 20 bytes); the sample limit then applies to what is parsed
    // from them.
    const QByteArray csv = file.read(MostCsvBytes);
    return {nonEmpty(sweepCsvBits(csv, MostSamples)), sweepCsvRate(csv)};
}

QString traceFileFilter()
{
    return QCoreApplication::translate("ReferenceTraces", "Sweeps und Aufnahmen (*.csv *.wav);;Alle Dateien (*)");
}

ReferenceTraces::ReferenceTraces(QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, ErrorSink errors)
    : QObject(&menu),
      m_chart(chart),
      m_shown(shown),
      m_errors(std::move(errors))
{
    setObjectName(QStringLiteral("referenceTraces"));
    m_askPath = askOpenPathWithQtDialog(menu);
    QMenu* references = menu.addMenu(tr("Referenzen"));
    references->setObjectName(QStringLiteral("referencesMenu"));
    m_keep = addWindowItem(*references, "keepReference", tr("Referenz speichern"), Qt::CTRL | Qt::SHIFT | Qt::Key_R);
    QAction* load = references->addAction(tr("Referenz laden…"));
    load->setObjectName(QStringLiteral("loadReference"));
    m_clear = references->addAction(tr("Referenzen löschen"));
    m_clear->setObjectName(QStringLiteral("clearReferences"));
    m_clear->setEnabled(false);
    QMenu* channels = references->addMenu(tr("Referenz von &Kanal"));
    channels->setObjectName(QStringLiteral("referenceChannel"));
    m_channels = new ChoiceItems(this, [this](int channel) { setChannel(channel); });
    m_channels->addChannels(*channels);
    m_channels->show(m_channel);
    connect(m_keep, &QAction::triggered, this, &ReferenceTraces::keepShown);
    connect(m_clear, &QAction::triggered, this, &ReferenceTraces::clear);
    connect(load, &QAction::triggered, this, [this] {
        // The dialog runs inside the guard too, so an Exception from asking or loading reaches the
        // error sink instead of leaving the slot.
        guarded(m_errors, [this] {
            const QString path = m_askPath(tr("Referenz laden"), traceFileFilter());
            if (!path.isEmpty())
                this->load(path);
        });
    });
}

void ReferenceTraces::keepShown()
{
    if (!m_shown)
        return;
    // A sweep without samples of the chosen channel adds nothing and uses up no slot. The trace
    // keeps its first position, whereas one from a file starts at 0.
    if (const std::vector<Sample>& samples = m_shown->samplesAt(std::size_t(m_channel)); !samples.empty())
        add(samples, m_shown->firstPosition, QString(), m_shown->samplesPerSecond);
}

void ReferenceTraces::setChannel(int channel)
{
    // Out of range values are moved to the nearest channel: -1 becomes 0. The menu then shows the
    // index really taken.
    m_channel = std::clamp(channel, 0, WireFormats::MaxChannels - 1);
    m_channels->show(m_channel);
}

void ReferenceTraces::load(const QString& path)
{
    try {
        // Read in full before add(), so a file that fails leaves the references and the next slot
        // untouched.
        auto [samples, rate] = traceFileSamples(path);
        add(std::move(samples), 0, QFileInfo(path).fileName(), rate);
    } catch (const Exception& error) {
        throw Exception(tr("Die Referenz %1 lässt sich nicht laden:\n%2")
                            .arg(path, QString::fromStdString(error.message()))
                            .toStdString());
    }
}

void ReferenceTraces::add(
    std::vector<Sample> samples, double firstX, const QString& name, std::optional<double> samplesPerSecond)
{
    std::vector<ScopeChart::Reference> references = m_chart.references();
    const int slot = m_next;
    // Slots run 0, 1, 2, 3 and then 0 again, so the fifth reference drops the oldest.
    m_next = (m_next + 1) % Slots;
    references.erase(std::remove_if(references.begin(), references.end(),
                         [slot](const ScopeChart::Reference& r) { return r.slot == slot; }),
        references.end());
    ScopeChart::Reference reference {std::move(samples), firstX, slot, QString(), samplesPerSecond};
    // The name needs the slot, so it is set after the reference is built: slot 1 gives "Ref 2", or
    // "Ref 2 good.csv" for a file of that name.
    reference.name = name.isEmpty() ? shortName(reference) : shortName(reference) + QStringLiteral(" ") + name;
    // Added at the end whatever its slot, as newest() takes the last in the list.
    references.push_back(std::move(reference));
    m_chart.setReferences(std::move(references));
    m_clear->setEnabled(true);
    emit changed();
}

void ReferenceTraces::clear()
{
    m_chart.setReferences({});
    m_next = 0;
    m_clear->setEnabled(false);
    emit changed();
}

const ScopeChart::Reference* ReferenceTraces::newest() const
{
    // Points into the chart's list, so it must not be held across add() or clear(), which replace
    // that list.
    return m_chart.references().empty() ? nullptr : &m_chart.references().back();
}

QString ReferenceTraces::shortName(const ScopeChart::Reference& reference)
{
    return QStringLiteral("Ref %1").arg(reference.slot + 1);
}

int ReferenceTraces::count() const
{
    return int(m_chart.references().size());
}
