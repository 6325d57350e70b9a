#pragma once
// "Stop hält nur an" (--stop-keeps-port): Stop freezes the picture and the
// sweeps but leaves the port open and draining, so that Start goes on without
// a reopen: no DTR pulse, no reset of a board that resets on one. A recording
// goes on meanwhile. Off, Stop closes the port as designed. The hold ends with
// the port, however it closes.
#include "acquisition/portlistener.h"

#include <QObject>

class QAction;
class QMenu;

class StopHold : public QObject, public PortListener {
    Q_OBJECT
public:
    StopHold(QMenu& menu, SerialPort& port);
    ~StopHold() override;

    bool isOn() const;
    void setOn(bool on);
    bool holds() const { return m_holding; }
    // Stop: holds where the option is on and the port open; false when Stop
    // is to close the port instead.
    bool stop();
    // Start: ends a hold.
    void start();

    void connectionChanged(bool open) override;

signals:
    void holdingChanged(bool holding);

private:
    void setHolding(bool holding);

    QAction* m_item;
    bool m_holding = false;
};
