#pragma once
// The connection lamp: green when lit (the port open), dark green when not.
#include <QImage>
#include <QWidget>

class PortLamp : public QWidget {
    Q_OBJECT
public:
    explicit PortLamp(QWidget* parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool on);

    // The 15 x 15 lamp pictures; the surround is transparent.
    static QImage picture(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lit = false;
};
