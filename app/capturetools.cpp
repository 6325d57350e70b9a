/*
 * Builds the Extras menu and ties its actions to the sweep engine, the packet splitter and the
 * chart. The public setters do not call the engine themselves: they operate the menu action, whose
 * signal then reaches the engine, so menu and engine stay in step. Saving runs from a file dialog
 * through askAndSave into saveChecked, which throws on failure; the guarded handlers pass that to
 * the error reporter.
 */
#include "app/capturetools.h"

#include "app/checkedsave.h"
#include "app/errorreporter.h"
#include "base/guard.h"
#include "acquisition/packetsplitter.h"
#include "display/scopechart.h"
#include "scope/sweepcsv.h"
#include "scope/fullscale.h"

#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStandardPaths>

// With the extension csv, the name is "pellumbra-", eight date digits, a dash, six time digits and
// ".csv", so names sort by time. Two calls within the same second suggest the same name.
QString suggestedPath(const QString& extension)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = QStringLiteral("pellumbra-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QLatin1Char('.') + extension;
    return QDir(folder).filePath(name);
}

namespace {
QString askWithQtDialog(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    // Qt's own dialog works without a desktop portal; it asks before replacing a file.
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}
}

// The menu bar must already sit in its window: bar.window() returns the bar itself while it has no
// parent, and shortcuts and dialogs would then hang on the bar. As its child, this object is
// deleted with the bar.
CaptureTools::CaptureTools(QMenuBar& bar, SweepEngine& sweepEngine, PacketSplitter& packetSplitter,
                           ScopeChart& scopeChart, const std::optional<Sweep>& shownSweep,
                           const ErrorReporter& errorReporter)
    : QObject(&bar), engine(sweepEngine), splitter(packetSplitter), chart(scopeChart), shown(shownSweep),
      errors(errorReporter), dialogParent(bar.window())
{
    askPath = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return askWithQtDialog(dialogParent, caption, suggested, filter);
    };
    QMenu* menu = bar.addMenu(QStringLiteral("Extras"));
    menu->setObjectName(QStringLiteral("extrasMenu"));
    // An action group is exclusive by default, so checking one mode unchecks the other two.
    auto* modes = new QActionGroup(this);
    levelMode = addAction("levelTrigger", QStringLiteral("Trigger: Pegel"), Qt::CTRL | Qt::Key_1);
    risingMode = addAction("risingTrigger", QStringLiteral("Trigger: steigende Flanke"), Qt::CTRL | Qt::Key_2);
    fallingMode = addAction("fallingTrigger", QStringLiteral("Trigger: fallende Flanke"), Qt::CTRL | Qt::Key_3);
    for (QAction* mode : {levelMode, risingMode, fallingMode}) {
        mode->setCheckable(true);
        modes->addAction(mode);
        menu->addAction(mode);
    }
    // Only marks the menu: setChecked emits toggled, not triggered, so the engine hears nothing of
    // this and must itself start in level mode.
    levelMode->setChecked(true);
    autoRun = addAction("autoRun", QStringLiteral("Auto"), Qt::CTRL | Qt::Key_4);
    singleShot = addAction("singleShot", QStringLiteral("Einzelschuss"), Qt::CTRL | Qt::Key_E);
    autoRun->setCheckable(true);
    singleShot->setCheckable(true);
    menu->addSeparator();
    menu->addAction(autoRun);
    menu->addAction(singleShot);
    menu->addSeparator();
    saveSweepAction = addAction("saveSweep", QStringLiteral("Sweep speichern\u2026"), Qt::CTRL | Qt::Key_S);
    QAction* savePictureAction =
        addAction("savePicture", QStringLiteral("Bild speichern\u2026"), Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QAction* zoomReset = addAction("resetZoom", QStringLiteral("Zoom zur\u00FCcksetzen"), Qt::CTRL | Qt::Key_0);
    QAction* skipByte = addAction("skipByte", QStringLiteral("Ein Byte \u00FCberspringen"), Qt::CTRL | Qt::Key_K);
    menu->addActions({saveSweepAction, savePictureAction});
    menu->addSeparator();
    menu->addActions({zoomReset, skipByte});

    // Qt does not support exceptions leaving a slot, and saveChecked throws when a save fails, so
    // the two save handlers run inside guarded().
    auto guardedly = [this](auto handler) { return [this, handler] { guarded(errors.sink(), handler); }; };
    // The modes listen to triggered because toggled would also fire for the mode that is being
    // unchecked.
    connect(levelMode, &QAction::triggered, this, [this] { engine.setTriggerMode(TriggerMode::Level); });
    connect(risingMode, &QAction::triggered, this, [this] { engine.setTriggerMode(TriggerMode::Rising); });
    connect(fallingMode, &QAction::triggered, this, [this] { engine.setTriggerMode(TriggerMode::Falling); });
    connect(autoRun, &QAction::toggled, this, [this](bool on) { engine.setAutoRun(on); });
    connect(singleShot, &QAction::toggled, this, [this](bool on) { engine.setSingleShot(on); });
    connect(saveSweepAction, &QAction::triggered, this, guardedly([this] {
                askAndSave(QStringLiteral("Sweep speichern"), QStringLiteral("csv"),
                           QStringLiteral("CSV-Dateien (*.csv)"), &CaptureTools::saveSweep);
            }));
    connect(savePictureAction, &QAction::triggered, this, guardedly([this] {
                askAndSave(QStringLiteral("Bild speichern"), QStringLiteral("png"),
                           QStringLiteral("PNG-Bilder (*.png)"), &CaptureTools::savePicture);
            }));
    connect(zoomReset, &QAction::triggered, this, [this] { resetZoom(); });
    connect(skipByte, &QAction::triggered, this, [this] { splitter.skipNextByte(); });

    // The signal reports later changes only, so the present state is fetched once here.
    saveSweepAction->setEnabled(chart.hasShownSweep());
    connect(&chart, &ScopeChart::shownSweepChanged, saveSweepAction, &QAction::setEnabled);
}

QAction* CaptureTools::addAction(const char* name, const QString& text, const QKeySequence& keys)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    // Also while the menu is closed and the focus is anywhere in the window.
    action->setShortcutContext(Qt::WindowShortcut);
    dialogParent->addAction(action);
    return action;
}

// Uses trigger() because the engine is connected to triggered, which setChecked would not emit.
// Triggering the mode already checked leaves it checked and still calls the engine. Any mode but
// Rising and Falling selects level.
void CaptureTools::setTriggerMode(TriggerMode mode)
{
    QAction* action = mode == TriggerMode::Rising ? risingMode : mode == TriggerMode::Falling ? fallingMode : levelMode;
    action->trigger();
}

// Reaches the engine through toggled, which fires only on a change: setting the present value
// again does nothing.
void CaptureTools::setAutoRun(bool on)
{
    autoRun->setChecked(on);
}

void CaptureTools::setSingleShot(bool on)
{
    singleShot->setChecked(on);
}

// An empty path means the dialog was cancelled, and nothing is written. What save throws passes
// through here to the guarded handler.
void CaptureTools::askAndSave(const QString& caption, const QString& extension, const QString& filter,
                              void (CaptureTools::*save)(const QString&) const)
{
    const QString path = askPath(caption, suggestedPath(extension), filter);
    if (!path.isEmpty())
        (this->*save)(path);
}

void CaptureTools::saveSweep(const QString& path) const
{
    // With no sweep shown, an empty Sweep is formatted instead of dereferencing an empty optional.
    const QByteArray csv = sweepCsv(shown ? *shown : Sweep{});
    // A short write, or the -1 of a failed one, differs from the size and makes saveChecked throw
    // before it commits.
    saveChecked(path, [&csv](QIODevice& file) { return file.write(csv) == csv.size(); });
}

void CaptureTools::savePicture(const QString& path) const
{
    // The chart as shown, at the screen's pixel ratio.
    const QPixmap picture = chart.grab();
    saveChecked(path, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
}

void CaptureTools::resetZoom()
{
    chart.setRanges(1, {0, SweepEngine::SweepLength}, {0, FullScaleBits});
}
