#include "app/devicewatcher.h"

#include <QFileSystemWatcher>

struct DeviceWatcher::Platform {
    QFileSystemWatcher folder;
};

DeviceWatcher::DeviceWatcher(const QString& deviceFolder, std::function<void()> changed, QObject* parent)
    : QObject(parent), platform(std::make_unique<Platform>())
{
    platform->folder.addPath(deviceFolder);
    connect(&platform->folder, &QFileSystemWatcher::directoryChanged, this, [changed] { changed(); });
}

DeviceWatcher::~DeviceWatcher() = default;
