#pragma once
// "Referenzen": "Referenz speichern" (Ctrl+Shift+R) keeps the sweep shown as
// Ref 1..4 (a fifth takes Ref 1's place), drawn beneath the live trace in a
// light shade of its own with its name; "Referenz laden…" (--reference FILE)
// takes a sweep saved as CSV or a WAV recording's first channel, so that a
// good waveform can be compared across days; "Referenzen löschen" ends them.
// They stay through Clr, Stop and Start. "Referenz von Kanal"
// (--reference-channel) keeps another channel's trace than A's.
#include "base/guard.h"
#include "display/scopechart.h"
#include "features/shared/askpath.h"
#include "scope/sweep.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ChoiceItems;
class QAction;
class QMenu;

// A file's samples, as a reference takes them: a CSV's bit column or a WAV's
// first channel, at most a sweep's; their rate where the file states it.
// Throws Exception with the reason where it cannot be read or holds no samples.
std::pair<std::vector<Sample>, std::optional<double>> traceFileSamples(const QString& path);
// The open dialog's filter for such files.
QString traceFileFilter();

class ReferenceTraces : public QObject {
    Q_OBJECT
    Q_PROPERTY(int channel READ channel WRITE setChannel)
public:
    static constexpr int Slots = 4;

    // shown is the window's sweep shown, which "Referenz speichern" keeps.
    ReferenceTraces(QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, ErrorSink errors);

    // Asks for the file to load; empty cancels. Qt's own dialog unless tests replace it.
    using AskPath = AskOpenPath;
    void setAskPath(AskPath ask) { m_askPath = std::move(ask); }

    // The sweep shown as the next reference (the chosen channel's trace);
    // nothing without one.
    void keepShown();
    // The channel "Referenz speichern" keeps, by index (A's 0).
    int channel() const { return m_channel; }
    void setChannel(int channel);
    // A CSV's bit column or a WAV's first channel as the next reference;
    // throws Exception naming the file and the reason.
    void load(const QString& path);
    void clear();
    int count() const;
    // The one kept or loaded last; none without references.
    const ScopeChart::Reference* newest() const;
    // "Ref 2", without the file's name.
    static QString shortName(const ScopeChart::Reference& reference);

signals:
    void changed();

private:
    void add(std::vector<Sample> samples, double firstX, const QString& name, std::optional<double> samplesPerSecond);

    ScopeChart& m_chart;
    const std::optional<Sweep>& m_shown;
    ErrorSink m_errors;
    AskPath m_askPath;
    QAction* m_keep;
    QAction* m_clear;
    ChoiceItems* m_channels;
    int m_channel = 0;
    int m_next = 0; // the slot the next reference takes
};
