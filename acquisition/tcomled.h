#pragma once
// The connection lamp: green when its port is open, dark green when closed.
#include "tcomlink.h"

#include <QImage>
#include <QWidget>

enum class TLedState { lsOff, lsOn };

class TComLed : public QWidget, public TComLink {
public:
    explicit TComLed(QWidget* parent = nullptr);

    TLedState State() const { return state; }
    void SetState(TLedState value);

    // The 15 x 15 lamp pictures; the surround is transparent.
    static QImage picture(TLedState state);

    void connectionChanged(bool open) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLedState state = TLedState::lsOff;
};
