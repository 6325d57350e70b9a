#pragma once
// "Aufnahme starten…" / "Aufnahme beenden" (Ctrl+R): every sample received
// goes to a WAV file, 8-bit unsigned mono, at the sample rate (the one set;
// else the measured one, written into the header as it settles and at the
// end). A write error ends the recording with a box naming the file and the
// reason; what was written stays a valid file.
#include "app/capturetools.h"
#include "recording/wavwriter.h"
#include "scope/samplerate.h"

#include <QObject>
#include <QTimer>

#include <memory>

class ErrorReporter;
class QAction;
class QMenu;
class SerialPort;

class Recorder : public QObject {
    Q_OBJECT
public:
    Recorder(QMenu& extras, const SerialPort& port, const SampleRate& rate, const ErrorReporter& errors);
    ~Recorder() override;

    // Qt's dialog, which asks before replacing a file, unless tests replace it.
    void setAskPath(CaptureTools::AskPath ask) { m_askPath = std::move(ask); }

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

private:
    void tick();
    void end(bool quietly);

    const SerialPort& m_port;
    const SampleRate& m_rate;
    const ErrorReporter& m_errors;
    CaptureTools::AskPath m_askPath;
    QAction* m_item;
    std::unique_ptr<WavWriter> m_writer;
    QTimer m_timer;
};
