#pragma once
// "Aufnahme abspielen…" (Ctrl+O), --replay or a file dropped on the window: a
// WAV recording feeds the listeners (the packet splitter, the status line,
// the time base) exactly as a port's stream would, a pair per frame (the first
// channel's sample, and the second channel's or a pad byte), at the file's
// rate or as fast as they take it. No port is opened.
// While a recording is loaded, Stop pauses, Start goes on and Clr rewinds;
// the item, now "Wiedergabe beenden", returns to the port.
#include "base/guard.h"
#include "base/streamformat.h"
#include "features/presentation/capturetools.h"
#include "recording/wavreader.h"
#include "scope/fullscale.h"
#include "scope/samplerate.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class PortListener;
class QAction;
class QMenu;

class Playback : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool fastest READ fastest WRITE setFastest)
public:
    // rate takes the recording's rate while one is loaded.
    Playback(QMenu& extras, std::vector<PortListener*> listeners, SampleRate& rate, ErrorSink errors);
    ~Playback() override;

    // Qt's dialog unless tests replace it; the filter and suggested path are
    // the open dialog's.
    void setAskPath(CaptureTools::AskPath ask) { m_askPath = std::move(ask); }
    // The wide packets the listeners take now (a word format's or text
    // lines'), none while they take bytes: a recording is then played as
    // their values, its 16-bit samples (or its bytes, widened) taken as the
    // span's counts.
    struct WidePackets {
        SampleSpan span;
        PacketLayout layout;
    };
    void setWidePackets(std::function<std::optional<WidePackets>()> packets) { m_widePackets = std::move(packets); }
    // As fast as the listeners take it, instead of at the file's rate.
    void setFastest(bool on) { m_fastest = on; }
    bool fastest() const { return m_fastest; }

    // Loads path and plays it from the start; on an error (throws Exception)
    // whatever was loaded before stays.
    void open(const QString& path);
    // Back to the port: the recording is unloaded.
    void close();
    bool isLoaded() const { return m_reader != nullptr; }
    // The loaded file's name without its folder; empty while nothing is loaded.
    QString fileName() const;
    bool isPlaying() const { return m_timer.isActive(); }
    // The channels of the recording loaded; 0 with none.
    int channels() const;
    void pause();
    void resume();
    void rewind();
    // The file, the position and the length, or "Ende der Aufnahme"; empty
    // while nothing is loaded.
    QString statusText() const;

    // Samples handed on per tick at most: at the fastest, the event loop runs
    // between such blocks.
    static constexpr std::uint64_t BlockSamples = 65536;
    static constexpr int TickMs = 10;

signals:
    // Loaded, unloaded, paused, resumed, rewound, or at its end.
    void changed();
    // A recording was loaded; the window goes to it from the port.
    void loaded();

private:
    void tick();
    void deliver(std::uint64_t samples);
    void deliverWords(std::uint64_t samples, const WidePackets& packets);
    void connectionChanged(bool open);

    std::vector<PortListener*> m_listeners;
    SampleRate& m_rate;
    ErrorSink m_errors;
    std::function<std::optional<WidePackets>()> m_widePackets;
    CaptureTools::AskPath m_askPath;
    bool m_fastest = false;
    QAction* m_item;
    std::unique_ptr<WavReader> m_reader;
    QTimer m_timer;
    QElapsedTimer m_clock; // since resume
    std::uint64_t m_resumedAt = 0; // the position at resume
    std::vector<std::uint8_t> m_samples;
    std::vector<std::uint8_t> m_second; // a stereo recording's second channel
    std::vector<std::uint8_t> m_pairs;
    std::vector<std::vector<std::int16_t>> m_words; // a word format's, or text lines', a channel each
    QString m_shownText;
};
