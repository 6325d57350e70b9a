#pragma once
// The first items of "Extras": trigger modes, Auto, single shot, saving the
// sweep shown as CSV and the chart as PNG, zoom reset and the byte skip. Every
// item has a shortcut that works while the menu is closed and whether the port
// is open or not.
#include "base/guard.h"
#include "scope/mathchannel.h"
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/sweepengine.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct ExtrasMenu;
class ChoiceItems;
class QAction;
class QWidget;
class ScopeChart;

// A suggested file name for now: pellumbra-YYYYMMDD-HHMMSS.<extension> in the
// user's documents folder.
QString suggestedPath(const QString& extension);

class CaptureTools : public QObject {
    Q_OBJECT
    Q_PROPERTY(int triggerMode READ triggerModeSetting WRITE setTriggerModeSetting)
public:
    // shown is the window's sweep shown, which "Sweep speichern" saves.
    // skipNextByte drops the next byte of the stream ("Ein Byte überspringen").
    CaptureTools(const ExtrasMenu& extras, SweepEngine& engine, std::function<void()> skipNextByte, ScopeChart& chart,
        const std::optional<Sweep>& shown, const VoltScales& volts, ErrorSink errors);

    // Asks for the path to save to; an empty answer cancels. Qt's own dialog
    // unless tests replace it.
    using AskPath = std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>;
    void setAskPath(AskPath ask) { m_askPath = std::move(ask); }
    const AskPath& askPath() const { return m_askPath; }
    // Where a saved sweep's time column comes from; none: no such column.
    void setSampleRate(const SampleRate* rate) { m_rate = rate; }
    // The math channel a saved sweep adds, asked at each save.
    void setMath(std::function<MathChoice()> math) { m_math = std::move(math); }
    // The lines a saved picture carries under the chart, asked at each save.
    void setPictureLines(std::function<QStringList()> lines) { m_pictureLines = std::move(lines); }

    // The menu's settings, as the command line presets them.
    void setTriggerMode(TriggerMode mode);
    int triggerModeSetting() const;
    void setTriggerModeSetting(int mode) { setTriggerMode(TriggerMode(mode)); }
    void setAutoRun(bool on);
    void setSingleShot(bool on);
    // "Zoom zurücksetzen".
    void resetZoom();

    // Write through a save file: a failure leaves no partial file and raises
    // an error that names the path and the reason.
    void saveSweep(const QString& path) const;
    // A path ending in .svg gets SVG, any other PNG.
    void savePicture(const QString& path) const;

private:
    QAction* addAction(const char* name, const QString& text, const QKeySequence& keys);
    void askAndSave(const QString& caption, const QString& extension, const QString& filter,
        void (CaptureTools::*save)(const QString&) const);

    SweepEngine& m_engine;
    std::function<void()> m_skipByte;
    ScopeChart& m_chart;
    const std::optional<Sweep>& m_shown;
    const VoltScales& m_volts;
    ErrorSink m_errors;
    const SampleRate* m_rate = nullptr;
    std::function<MathChoice()> m_math;
    std::function<QStringList()> m_pictureLines;
    QWidget* m_dialogParent;
    AskPath m_askPath;
    ChoiceItems* m_modes; // the trigger's, by TriggerMode
    QAction* m_autoRun;
    QAction* m_singleShot;
    QAction* m_saveSweepAction;
};
