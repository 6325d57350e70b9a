#pragma once
// The port box's list: the fixed COM numbers, then the serial devices present,
// kept up to date as devices come and go. A list update never touches the
// box's text or an open connection.
#include "acquisition/portinfo.h"
#include "app/devicewatcher.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QComboBox;

struct PortEntry {
    QString text; // what the box shows and applies
    QString toolTip;
};

// The entries for the ports found: sorted by path, one per path, each with a
// tooltip of what is known of it.
std::vector<PortEntry> portEntries(std::vector<PortInfo> ports);

class PortList : public QObject {
    Q_OBJECT
public:
    using Enumerate = std::function<std::vector<PortInfo>()>;

    // Fills box after its first fixedItems and watches for devices that come
    // and go (on Linux: changes in deviceFolder).
    PortList(QComboBox& box, int fixedItems, Enumerate enumerate = &systemPorts,
        const QString& deviceFolder = QStringLiteral("/dev"));

    // Enumerates again and replaces the found entries.
    void update();
    // The serial devices of the latest enumeration.
    const std::vector<PortInfo>& ports() const { return m_ports; }

signals:
    void updated();

private:
    QComboBox& m_box;
    const int m_fixedItems;
    Enumerate m_enumerate;
    std::vector<PortInfo> m_ports;
    QTimer m_settle; // a plug-in touches /dev several times; enumerate once
    DeviceWatcher m_watcher;
};
