/*
 * Calls the given function from the event loop when QFileSystemWatcher reports a change in the
 * device folder.
 */
#include "app/devicewatcher.h"

#include <QFileSystemWatcher>

struct DeviceWatcher::Platform {
    QFileSystemWatcher folder;
};

DeviceWatcher::DeviceWatcher(const QString& deviceFolder, const std::function<void()>& changed, QObject* parent)
    : QObject(parent),
      m_platform(std::make_unique<Platform>())
{
    m_platform->folder.addPath(deviceFolder);
    // The lambda keeps its own copy of the function, as the caller's may be gone by then.
    connect(&m_platform->folder, &QFileSystemWatcher::directoryChanged, this, [changed] { changed(); });
}

DeviceWatcher::~DeviceWatcher() = default;
