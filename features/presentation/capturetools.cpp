/*
 * Creates the trigger, save, zoom and byte-skip actions, spreads them over the submenus and passes
 * their use on to the engine, the chart or a callback. A save asks for a path, builds the whole
 * content in memory and hands it to saveChecked(). The shown sweep is held by reference and read
 * at the time of the save, as are the optional rate, math and picture-line sources, each of which
 * has a fallback while it is unset.
 */
#include "features/presentation/capturetools.h"

#include "base/guard.h"
#include "display/scopechart.h"
#include "features/presentation/readoutpicture.h"
#include "features/shared/checkedsave.h"
#include "features/shared/choiceitems.h"
#include "features/shared/extrasmenu.h"
#include "features/shared/menuitem.h"
#include "features/trigger/timebase.h"
#include "scope/sweepcsv.h"
#include "scope/voltscales.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPixmap>
#include <QStandardPaths>

// The time goes down to the second, so a save at 14:07:09 suggests a name ending in -140709.csv,
// and two saves within one second suggest the same name.
QString suggestedPath(const QString& extension)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = QStringLiteral("pellumbra-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('.') + extension;
    return QDir(folder).filePath(name);
}

namespace {
QString askWithQtDialog(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    // Qt's own dialog works without a desktop portal; it asks before replacing a file.
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr, QFileDialog::DontUseNativeDialog);
}
}

// The menu must already sit in a parent widget, since that parent's window is taken here without a
// check. The window is needed before the body runs, because addAction() ties each shortcut to it.
CaptureTools::CaptureTools(const ExtrasMenu& extras, SweepEngine& sweepEngine, std::function<void()> skipNextByte,
    ScopeChart& scopeChart, const std::optional<Sweep>& shownSweep, const VoltScales& volts, ErrorSink errorSink)
    : QObject(extras.menu),
      m_engine(sweepEngine),
      m_skipByte(std::move(skipNextByte)),
      m_chart(scopeChart),
      m_shown(shownSweep),
      m_volts(volts),
      m_errors(std::move(errorSink)),
      m_dialogParent(extras.menu->parentWidget()->window())
{
    setObjectName(QStringLiteral("captureTools"));
    m_askPath = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return askWithQtDialog(m_dialogParent, caption, suggested, filter);
    };
    QMenu* trigger = extras.trigger;
    // The enum value serves as the item's number and is cast back on a choice, so the numbers
    // given to add() must be those of TriggerMode.
    m_modes = new ChoiceItems(this, [this](int mode) { m_engine.setTriggerMode(TriggerMode(mode)); });
    trigger->addAction(
        m_modes->add(addAction("levelTrigger", tr("Trigger: Pegel"), Qt::CTRL | Qt::Key_1), int(TriggerMode::Level)));
    trigger->addAction(m_modes->add(
        addAction("risingTrigger", tr("Trigger: steigende Flanke"), Qt::CTRL | Qt::Key_2), int(TriggerMode::Rising)));
    trigger->addAction(m_modes->add(
        addAction("fallingTrigger", tr("Trigger: fallende Flanke"), Qt::CTRL | Qt::Key_3), int(TriggerMode::Falling)));
    m_modes->show(int(TriggerMode::Level));
    m_autoRun = addAction("autoRun", QStringLiteral("Auto"), Qt::CTRL | Qt::Key_4);
    m_singleShot = addAction("singleShot", tr("Einzelschuss"), Qt::CTRL | Qt::Key_E);
    m_autoRun->setCheckable(true);
    m_singleShot->setCheckable(true);
    trigger->addSeparator();
    trigger->addActions({m_autoRun, m_singleShot});
    trigger->addSeparator();
    m_saveSweepAction = addAction("saveSweep", tr("Sweep speichern…"), Qt::CTRL | Qt::Key_S);
    QAction* savePictureAction = addAction("savePicture", tr("Bild speichern…"), Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QAction* zoomReset = addAction("resetZoom", tr("Zoom zurücksetzen"), Qt::CTRL | Qt::Key_0);
    QAction* skipByte = addAction("skipByte", tr("Ein Byte überspringen"), Qt::CTRL | Qt::Key_K);
    extras.file->addActions({m_saveSweepAction, savePictureAction});
    extras.display->addAction(zoomReset);
    extras.connection->addAction(skipByte);

    // Wraps a handler so that it runs inside guarded() with this object's error sink. The two
    // saves need it because a failed write raises an error; the other handlers go without.
    auto guardedly = [this](auto handler) { return [this, handler] { guarded(m_errors, handler); }; };
    connect(m_autoRun, &QAction::toggled, this, [this](bool on) { m_engine.setAutoRun(on); });
    connect(m_singleShot, &QAction::toggled, this, [this](bool on) { m_engine.setSingleShot(on); });
    connect(m_saveSweepAction, &QAction::triggered, this, guardedly([this] {
        askAndSave(tr("Sweep speichern"), QStringLiteral("csv"), tr("CSV-Dateien (*.csv)"), &CaptureTools::saveSweep);
    }));
    connect(savePictureAction, &QAction::triggered, this, guardedly([this] {
        askAndSave(tr("Bild speichern"), QStringLiteral("png"), tr("PNG-Bilder (*.png);;SVG-Bilder (*.svg)"),
            &CaptureTools::savePicture);
    }));
    connect(zoomReset, &QAction::triggered, this, [this] { resetZoom(); });
    connect(skipByte, &QAction::triggered, this, [this] { m_skipByte(); });

    // The signal reports only later changes, so the present state has to be read once here.
    m_saveSweepAction->setEnabled(m_chart.hasShownSweep());
    connect(&m_chart, &ScopeChart::shownSweepChanged, m_saveSweepAction, &QAction::setEnabled);
}

QAction* CaptureTools::addAction(const char* name, const QString& text, const QKeySequence& keys)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    return windowWide(action, *m_dialogParent, keys);
}

// Sets the menu and the engine each in its own step, so that the check and the mode in use agree
// after a call from code.
void CaptureTools::setTriggerMode(TriggerMode mode)
{
    m_modes->show(int(mode));
    m_engine.setTriggerMode(mode);
}

// Reads the engine, not the menu, so the saved setting is the mode in force.
int CaptureTools::triggerModeSetting() const
{
    return int(m_engine.triggerMode());
}

// The engine is reached through the item's toggled signal, so a call with the present state
// changes nothing.
void CaptureTools::setAutoRun(bool on)
{
    m_autoRun->setChecked(on);
}

void CaptureTools::setSingleShot(bool on)
{
    m_singleShot->setChecked(on);
}

// The member pointer lets both save items share the asking. The extension shapes only the
// suggested name; the path that comes back goes to the save method unchanged.
void CaptureTools::askAndSave(const QString& caption, const QString& extension, const QString& filter,
    void (CaptureTools::*save)(const QString&) const)
{
    const QString path = m_askPath(caption, suggestedPath(extension), filter);
    if (!path.isEmpty())
        (this->*save)(path);
}

void CaptureTools::saveSweep(const QString& path) const
{
    // With no sweep shown an empty one is written; with no rate source the rate is empty, and with
    // no math source a default choice is used.
    const QByteArray csv = sweepCsv(m_shown ? *m_shown : Sweep {}, m_volts, m_rate ? m_rate->of(m_shown) : std::nullopt,
        m_math ? m_math() : MathChoice());
    // write() returns the bytes taken, or -1 on an error, so a short write counts as a failure as
    // well.
    saveChecked(path, [&csv](QIODevice& file) { return file.write(csv) == csv.size(); });
}

void CaptureTools::savePicture(const QString& path) const
{
    // The chart as shown, at the screen's pixel ratio.
    const QPixmap chart = m_chart.grab();
    const QStringList lines = m_pictureLines ? m_pictureLines() : QStringList();
    // The ending alone decides, in either case: "a.SVG" gives SVG, while "a.jpg" or a name without
    // an ending gets PNG data.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        const QByteArray svg = svgWithLines(chart, m_chart, lines);
        saveChecked(path, [&svg](QIODevice& file) { return file.write(svg) == svg.size(); });
        return;
    }
    const QImage picture = pictureWithLines(chart, m_chart, lines);
    saveChecked(path, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
}

// Works out the full ranges at each call, since they depend on the engine, on XY and on the
// present volt span.
void CaptureTools::resetZoom()
{
    m_chart.setRanges(1, TimeBase::wholeX(m_engine, m_chart.xy(), m_volts.span()), TimeBase::wholeY(m_volts.span()));
}
