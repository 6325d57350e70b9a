#pragma once
// The connection lamp: green when its port is open, dark green when closed.
#include "portlistener.h"

#include <QImage>
#include <QWidget>

class PortLamp : public QWidget, public PortListener {
public:
    explicit PortLamp(QWidget* parent = nullptr);

    bool isLit() const { return lit; }
    void setLit(bool on);

    // The 15 x 15 lamp pictures; the surround is transparent.
    static QImage picture(bool lit);

    void connectionChanged(bool open) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit = false;
};
