/*
 * Plays a WAV file to the port listeners as if a board were sending it. open() loads a file and
 * starts the timer through resume(); each tick reads the frames due by the clock, packs them as
 * bytes and hands them to the listeners. pause() stops the timer but keeps the file, while close()
 * also drops the reader and the declared sample rate. Listeners see resume() and pause() as a
 * connection opening and closing.
 */
#include "features/recording/playback.h"

#include "acquisition/portlistener.h"
#include "base/exception.h"
#include "base/streamformat.h"
#include "features/shared/menuitem.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {
// Cuts fractions off and does not go on to hours: 125.9 s gives "2:05", 3725 s gives "62:05".
QString clockText(double seconds)
{
    const auto whole = qint64(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}
}

Playback::Playback(QMenu& extras, std::vector<PortListener*> listeners, SampleRate& rate, ErrorSink errors)
    : QObject(&extras),
      m_listeners(std::move(listeners)),
      m_rate(rate),
      m_errors(std::move(errors))
{
    setObjectName(QStringLiteral("playback"));
    m_askPath = [&extras](const QString& caption, const QString& suggested, const QString& filter) {
        // Only the folder of the suggested path is used, so the dialog opens there without a file
        // chosen.
        return QFileDialog::getOpenFileName(
            extras.window(), caption, QFileInfo(suggested).path(), filter, nullptr, QFileDialog::DontUseNativeDialog);
    };
    m_item = addWindowItem(extras, "replay", tr("Aufnahme abspielen…"), Qt::CTRL | Qt::Key_O);
    connect(m_item, &QAction::triggered, this, [this] {
        guarded(m_errors, [this] {
            // The same item starts and ends a playback, as its text tells.
            if (isLoaded()) {
                close();
                return;
            }
            const QString path = m_askPath(tr("Aufnahme abspielen"), suggestedPath(QStringLiteral("wav")),
                tr("WAV-Dateien (*.wav);;Alle Dateien (*)"));
            if (!path.isEmpty())
                open(path);
        });
    });
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { guarded(m_errors, [this] { tick(); }); });
}

Playback::~Playback()
{
    m_timer.stop();
}

void Playback::open(const QString& path)
{
    // Built before close(), so a file that cannot be opened throws while the playback at hand goes
    // on.
    auto reader = std::make_unique<WavReader>(path);
    close();
    m_reader = std::move(reader);
    // The header states the rate: no measurement needed, also at the fastest.
    m_rate.declare(m_reader->format().sampleRate);
    m_item->setText(tr("Wiedergabe beenden"));
    emit loaded();
    resume();
}

void Playback::close()
{
    if (!m_reader)
        return;
    // Pausing first tells the listeners of the end while the reader is still there.
    pause();
    m_reader.reset();
    m_rate.declare(std::nullopt);
    m_item->setText(tr("Aufnahme abspielen…"));
    emit changed();
}

void Playback::pause()
{
    // Returning early when idle keeps the listeners from hearing of a second end.
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    connectionChanged(false);
    emit changed();
}

void Playback::resume()
{
    if (!m_reader || m_timer.isActive() || m_reader->atEnd())
        return;
    // The clock restarts from the present position, so the time spent paused is not caught up on.
    m_resumedAt = m_reader->position();
    m_clock.start();
    connectionChanged(true);
    // With an interval of 0 the timer fires whenever the event loop has nothing else to do.
    m_timer.start(m_fastest ? 0 : TickMs);
    emit changed();
}

void Playback::rewind()
{
    if (!m_reader)
        return;
    m_reader->rewind();
    // Position and clock start over together; otherwise the time already played would count as due
    // again. The timer is left alone, so after the end of the file resume() is needed too.
    m_resumedAt = 0;
    m_clock.start();
    emit changed();
}

void Playback::tick()
{
    std::uint64_t due = BlockSamples;
    if (!m_fastest) {
        const double rate = m_reader->format().sampleRate;
        // Reckoned from the clock rather than by counting ticks, so late ticks add no lag. Resumed
        // at 5000 with 10000 samples a second, after 250 ms the target is 7500; with the reader at
        // 7000, 500 are due. A block is the most for one tick, and what is left over follows in
        // the next ones.
        const auto target = m_resumedAt + std::uint64_t(double(m_clock.elapsed()) * rate / 1000.0);
        due = std::min(BlockSamples, target > m_reader->position() ? target - m_reader->position() : 0);
    }
    try {
        deliver(due);
    } catch (const Exception&) {
        // One box, and the playback is over: the next tick would only fail again.
        close();
        // Passed on to the guard around the timer's slot, which reports it.
        throw;
    }
    if (m_reader->atEnd())
        pause();
    // The status line follows the position, once for each text it shows.
    const QString text = statusText();
    // The position is shown in whole seconds, so most ticks leave the text as it was and emit
    // nothing.
    if (text != m_shownText) {
        m_shownText = text;
        emit changed();
    }
}

void Playback::deliver(std::uint64_t samples)
{
    // Asked anew on each delivery, so a change of format takes effect with the next block.
    if (const std::optional<WidePackets> packets = m_widePackets ? m_widePackets() : std::nullopt) {
        deliverWords(samples, *packets);
        return;
    }
    m_samples.clear();
    m_second.clear();
    // Filled only where the file has a second channel; deliver() tells stereo by that.
    m_reader->read(samples, m_samples, &m_second);
    if (m_samples.empty())
        return;
    // A pair per frame, as a board sends them: the first channel's sample, and
    // the second's (a stereo recording's channel B) or the filler.
    const bool stereo = !m_second.empty();
    m_pairs.resize(m_samples.size() * StreamFormat::PairBytes);
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        m_pairs[StreamFormat::PairBytes * i + StreamFormat::SampleByte] = m_samples[i];
        m_pairs[StreamFormat::PairBytes * i + StreamFormat::SecondByte] = stereo ? m_second[i] : StreamFormat::Filler;
    }
    for (PortListener* listener : m_listeners)
        listener->bytesReceived(m_pairs.data(), m_pairs.size());
}

void Playback::deliverWords(std::uint64_t samples, const WidePackets& packets)
{
    // One list for each channel of the packet, not of the file. They are emptied but keep their
    // storage from block to block.
    m_words.resize(packets.layout.channels);
    for (std::vector<std::int16_t>& channel : m_words)
        channel.clear();
    m_reader->readWords(samples, m_words);
    // A packet per frame, as the port hands a word format's frames on: a
    // value of each channel, as counts of the span (a word's whole), PCM's 0
    // where the file has no such channel.
    m_pairs.clear();
    // The first channel sets the number of packets. Values go out frame by frame: with two
    // channels A0, B0, A1, B1.
    for (std::size_t i = 0; i < m_words.front().size(); ++i) {
        for (const std::vector<std::int16_t>& channel : m_words) {
            const double count = countOf(i < channel.size() ? channel[i] : std::int16_t(0), packets.span);
            // Integer layouts get the nearest count, float layouts keep the fraction.
            StreamFormat::appendValue(m_pairs, packets.layout.isFloat ? count : std::round(count), packets.layout);
        }
    }
    for (PortListener* listener : m_listeners)
        listener->bytesReceived(m_pairs.data(), m_pairs.size());
}

void Playback::connectionChanged(bool open)
{
    for (PortListener* listener : m_listeners)
        listener->connectionChanged(open);
}

int Playback::channels() const
{
    return m_reader ? m_reader->format().channels : 0;
}

QString Playback::fileName() const
{
    return m_reader ? QFileInfo(m_reader->path()).fileName() : QString();
}

QString Playback::statusText() const
{
    if (!m_reader)
        return {};
    const QString name = fileName();
    // The end comes before the paused text, since tick() pauses there as well.
    if (m_reader->atEnd())
        return tr("%1 · Ende der Aufnahme").arg(name);
    const double rate = m_reader->format().sampleRate;
    return QStringLiteral("%1 \u00B7 %2 / %3%4")
        .arg(name, clockText(double(m_reader->position()) / rate), clockText(double(m_reader->frames()) / rate),
            isPlaying() ? QString() : tr(" · angehalten"));
}
