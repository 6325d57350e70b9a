#pragma once
// The hint for a first start: the port named does not exist, and exactly one
// USB serial device is present ("Port 3 fehlt · gefunden: /dev/ttyACM0").
#include "acquisition/portinfo.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// Empty unless the port named (portName: "Com" and the box's text) is missing
// and exactly one of ports is a USB device. A port is present when it is
// listed, or when nodeExists says its device node exists and it is none of
// the numbered UART nodes Linux makes whether or not a UART is behind them.
QString missingPortHint(const std::string& portName, const std::vector<PortInfo>& ports,
    const std::function<bool(const std::string&)>& nodeExists);

class PortList;
class SerialPort;

class PortHint : public QObject {
    Q_OBJECT
public:
    // Updates itself as the list changes; update() after the port name did.
    PortHint(const PortList& list, const SerialPort& port, QObject* parent);

    const QString& text() const { return m_text; }
    void update();

signals:
    void changed();

private:
    const PortList& m_list;
    const SerialPort& m_port;
    QString m_text;
};
