/*
 * Adds the main window's actions to a second window, leaving out those without a key and those
 * with a key that the second window's other actions use.
 */
#include "features/shared/windowkeys.h"

#include <QAction>
#include <QSet>
#include <QWidget>

#include <algorithm>

void shareWindowKeys(QWidget& mainWindow, QWidget& window)
{
    const QList<QAction*> shared = mainWindow.actions();
    // Actions shared by an earlier call are skipped, or their keys would count as the window's
    // own.
    QSet<QKeySequence> own;
    for (const QAction* action : window.actions())
        if (!shared.contains(action))
            for (const QKeySequence& key : action->shortcuts())
                own.insert(key);
    for (QAction* action : shared) {
        const QList<QKeySequence> keys = action->shortcuts();
        // Two actions on one key in one window would leave the key ambiguous: neither fires.
        const bool clashes
            = std::any_of(keys.begin(), keys.end(), [&own](const QKeySequence& key) { return own.contains(key); });
        // One clashing key keeps the whole action out, its other shortcuts too.
        if (!keys.isEmpty() && !clashes)
            window.addAction(action);
    }
}
