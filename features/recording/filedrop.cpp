/*
 * Watches a window's events for drags and hands the path of a dropped local file to a callback.
 */
#include "features/recording/filedrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

FileDrop::FileDrop(QWidget& window, std::function<void(const QString&)> play)
    : QObject(&window),
      m_play(std::move(play))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        const QList<QUrl> urls = enter->mimeData()->urls();
        // Two files, or a link to a web page, leave the drag unaccepted.
        if (urls.size() == 1 && urls.constFirst().isLocalFile())
            enter->acceptProposedAction();
        // Both drag events end here and do not reach the window's own handlers.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Taken out as a string now, because the event and its data are gone when the callback
        // runs.
        const QString path = drop->mimeData()->urls().value(0).toLocalFile();
        drop->acceptProposedAction();
        // After the drop has ended: an error box must not hold the dragging program.
        QTimer::singleShot(0, this, [this, path] { m_play(path); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}
