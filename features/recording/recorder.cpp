/*
 * Runs a WAV recording from the click on the menu item to the finished file. start() creates the
 * writer, and a timer's tick() then has it hand over what it took, refreshes the rate in the
 * header and watches for a write error. stop(), a write error, a new start and the destructor meet
 * in end(), which finishes the file. A non-null m_writer is what marks a recording as running; the
 * samples reach it from outside through writer().
 */
#include "features/recording/recorder.h"

#include "acquisition/serialport.h"
#include "base/exception.h"
#include "features/shared/askpath.h"
#include "features/shared/menuitem.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>

#include <cmath>

namespace {
// Two bytes of ten bits a sample: the most a port's bit rate can carry.
constexpr std::int32_t BitsPerSample = 20;
}

Recorder::Recorder(QMenu& extras, SerialPort& port, const SweepEngine& engine, const SampleRate& rate, ErrorSink errors)
    : QObject(&extras),
      m_port(port),
      m_engine(engine),
      m_rate(rate),
      m_errors(std::move(errors))
{
    m_askPath = askSavePathWithQtDialog(extras);
    m_item = addWindowItem(extras, "record", tr("Aufnahme starten…"), Qt::CTRL | Qt::Key_R);
    connect(m_item, &QAction::triggered, this, [this] {
        guarded(m_errors, [this] {
            if (isRecording()) {
                stop();
                return;
            }
            const QString path
                = m_askPath(tr("Aufnahme starten"), suggestedPath(QStringLiteral("wav")), tr("WAV-Dateien (*.wav)"));
            if (!path.isEmpty())
                start(path);
        });
    });
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

Recorder::~Recorder()
{
    // Finishes a running file without signals or a box. This still asks m_rate for the header's
    // rate, so the SampleRate must outlive the recorder.
    end(true);
}

void Recorder::start(const QString& path)
{
    // The old recording is finished first. If the new file then cannot be created, m_writer stays
    // null and the timer stays off.
    end(false);
    // Read now, since end() may run once the port is gone. 115200 bit/s gives 115200 / 20 = 5760;
    // the floor of 1 covers bit rates below 20.
    m_bitRateGuess = std::max(1, m_port.baudRate() / BitsPerSample);
    WavInfo info;
    info.source = QString::fromStdString(m_port.devicePath());
    info.comment = QStringLiteral("%1 Bit/s").arg(m_port.baudRate());
    info.created = QDateTime::currentDateTime().toString(Qt::ISODate);
    info.software = QStringLiteral("Pellumbra");
    // A word format's samples keep their bits as 16-bit PCM.
    const std::size_t more = m_moreChannels && m_engine.twoChannels() ? m_moreChannels() : 0;
    m_writer = std::make_unique<WavWriter>(
        path, headerRate(), info, m_engine.twoChannels() ? 2 + int(more) : 1, m_port.packetLayout().wide() ? 16 : 8);
    m_timer.start();
    m_item->setText(tr("Aufnahme beenden"));
    emit changed();
}

void Recorder::stop()
{
    end(false);
}

void Recorder::end(bool quietly)
{
    if (!m_writer)
        return;
    m_timer.stop();
    // The final rate has to be set before finish(), and the error and path are fetched before the
    // writer is destroyed.
    m_writer->setSampleRate(headerRate());
    const RateSource source = rate().second;
    const QString error = m_writer->finish();
    const QString path = m_writer->path();
    // Gone before the signals below, so a slot that asks isRecording() gets false.
    m_writer.reset();
    m_item->setText(tr("Aufnahme starten…"));
    if (quietly)
        return;
    emit changed();
    if (!error.isEmpty()) {
        reportError(m_errors, Exception(tr("Die Aufnahme %1 wurde beendet:\n%2").arg(path, error).toStdString()));
        return;
    }
    if (source == RateSource::FirstBlocks)
        emit told(tr("Aufnahme zu kurz, um ihre Rate genau zu messen: im Kopf steht die ihrer ersten Blöcke"));
    else if (source == RateSource::BitRate)
        emit told(tr("Aufnahme zu kurz, um ihre Rate zu messen: im Kopf steht das Höchste, was die Bitrate trägt"));
}

void Recorder::tick()
{
    m_writer->handOver();
    m_writer->setSampleRate(headerRate());
    // end() destroys the writer, so nothing after it in this call may use m_writer.
    if (!m_writer->error().isEmpty())
        end(false);
    else
        emit changed();
}

std::pair<double, Recorder::RateSource> Recorder::rate() const
{
    // The port may be gone by now (the program ending): nothing here reads it.
    if (const std::optional<double> readouts = m_rate.value())
        return {*readouts, RateSource::Readouts};
    if (const std::optional<double> rough = m_rate.roughRate())
        return {*rough, RateSource::FirstBlocks};
    return {m_bitRateGuess, RateSource::BitRate};
}

std::uint32_t Recorder::headerRate() const
{
    // The floor of 1 keeps the division in statusText() from dividing by zero. A rate of 5759.6 is
    // stated as 5760.
    return std::uint32_t(std::max(1.0, std::round(rate().first)));
}

QString Recorder::statusText() const
{
    if (!m_writer)
        return {};
    const auto bytes = double(m_writer->bytesTaken());
    const QString size
        = bytes < 1e6 ? QStringLiteral("%1 kB").arg(bytes / 1e3, 0, 'f', 0) : tr("%1 MB").arg(bytes / 1e6, 0, 'f', 1);
    // Whole seconds, the fraction dropped: 432000 frames at 5760 a second are 75 s, shown as 1:15.
    const std::uint64_t seconds = m_writer->framesTaken() / headerRate();
    return tr("● Aufnahme %1 · %2:%3").arg(size).arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
