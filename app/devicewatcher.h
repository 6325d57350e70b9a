#pragma once
// Tells when serial devices may have come or gone, without polling: on Linux
// the kernel's notice of a change in the device folder, on Windows the
// WM_DEVICECHANGE broadcast to the program's windows.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class DeviceWatcher : public QObject {
    Q_OBJECT
public:
    DeviceWatcher(const QString& deviceFolder, const std::function<void()>& changed, QObject* parent);
    ~DeviceWatcher() override;

private:
    struct Platform;
    std::unique_ptr<Platform> m_platform;
};
