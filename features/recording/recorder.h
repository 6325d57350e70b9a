#pragma once
// "Aufnahme starten…" / "Aufnahme beenden" (Ctrl+R): every sample received
// goes to a WAV file, 8-bit unsigned, mono (stereo, A and B, with two
// channels chosen when it starts), at the sample rate every readout uses
// (written into the header as it settles and at the end). Before the stream
// has flowed long enough for one, the header takes the rate of its first
// blocks, and the recording says so when it ends. A write error ends the
// recording with a box naming the file and the reason; what was written stays
// a valid file.
#include "base/guard.h"
#include "features/presentation/capturetools.h"
#include "recording/wavwriter.h"
#include "scope/samplerate.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class SerialPort;
class SweepEngine;

class Recorder : public QObject {
    Q_OBJECT
public:
    Recorder(QMenu& extras, SerialPort& port, const SweepEngine& engine, const SampleRate& rate, ErrorSink errors);
    ~Recorder() override;

    // Qt's dialog, which asks before replacing a file, unless tests replace it.
    void setAskPath(CaptureTools::AskPath ask) { m_askPath = std::move(ask); }
    // The channels beyond A and B taken now (a frame's or text lines'), which a recording
    // of two channels holds after them.
    void setMoreChannels(std::function<std::size_t()> count) { m_moreChannels = std::move(count); }

    // The intake's path: null while not recording.
    WavWriter* writer() const { return m_writer.get(); }
    bool isRecording() const { return m_writer != nullptr; }
    // Starts recording to path, replacing a file there; throws Exception.
    void start(const QString& path);
    // Ends the recording; a write error goes to the error box.
    void stop();
    // "● Aufnahme 35 kB · 0:03" or "● Aufnahme 12.3 MB · 0:42" while
    // recording, else empty; the time is the recorded signal's, at the header's rate.
    QString statusText() const;
    // The rate the header states now.
    std::uint32_t headerRate() const;

    static constexpr int TickMs = 250;

signals:
    void changed();
    // A word for the status line.
    void told(const QString& text);

private:
    // Where the header's rate comes from, best first.
    enum class RateSource { Readouts, FirstBlocks, BitRate };
    std::pair<double, RateSource> rate() const;
    void tick();
    void end(bool quietly);

    const SerialPort& m_port;
    const SweepEngine& m_engine;
    const SampleRate& m_rate;
    ErrorSink m_errors;
    CaptureTools::AskPath m_askPath;
    std::function<std::size_t()> m_moreChannels;
    QAction* m_item;
    std::unique_ptr<WavWriter> m_writer;
    QTimer m_timer;
    // What the port's bit rate could carry at most, read when the recording
    // starts: the last resort, when not even two blocks came.
    double m_bitRateGuess = 1;
};
