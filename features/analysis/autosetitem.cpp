/*
 * Puts an action into a menu that derives scope settings from the recent stream and applies them.
 * The action and the delayed start both end in run(), which hands a found setting to the level
 * slider, the trigger mode and the time base, and reports the outcome in the status line whether
 * or not there was one.
 */
#include "features/analysis/autosetitem.h"

#include "display/stepslider.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/statusline.h"
#include "features/shared/menuitem.h"
#include "features/trigger/timebasemenu.h"
#include "scope/autoset.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

AutoSetItem::AutoSetItem(
    QMenu& extras, StatusLine& status, StepSlider& level, CaptureTools& tools, TimeBaseMenu& timeBase)
    : QObject(&extras),
      m_status(status),
      m_level(level),
      m_tools(tools),
      m_timeBase(timeBase)
{
    setObjectName(QStringLiteral("autoSetItem"));
    auto* item = new QAction(tr("Automatisch einstellen"), &extras);
    item->setObjectName(QStringLiteral("autoSet"));
    windowWide(item, extras, Qt::Key_F8);
    // First, above the groups: the one key for an unknown signal.
    QAction* first = extras.actions().value(0);
    // On an empty menu value(0) is null, and both inserts then append: the item still comes before
    // its separator.
    extras.insertAction(first, item);
    extras.insertSeparator(first);
    level.window()->addAction(item);
    connect(item, &QAction::triggered, this, &AutoSetItem::run);
}

void AutoSetItem::run()
{
    const AutoSetOutcome outcome = autoSet(m_status.streamReading());
    if (const std::optional<AutoSetting>& s = outcome.setting) {
        m_level.setValue(s->level);
        m_tools.setTriggerMode(TriggerMode::Rising);
        m_timeBase.setRoll(false);
        m_timeBase.setLength(s->length);
        m_timeBase.setPreTrigger(AutoSetting::PreTriggerPercent);
        m_tools.resetZoom();
    }
    m_status.flash(autoSetText(outcome));
}

void AutoSetItem::runSoon()
{
    // With this as context, the pending call lapses if the item is destroyed first.
    QTimer::singleShot(SoonMs, this, &AutoSetItem::run);
}
