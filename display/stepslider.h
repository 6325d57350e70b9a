#pragma once
// A vertical slider: MaxValue at the top of the track, MinValue at the bottom.
// The thumb follows a left-button drag to the nearest integer; a press on the
// track steps once and again every 400 ms while held beyond the thumb; Up, Down,
// Home and End step or jump, and Shift with Up or Down moves by one. valueChanged() is emitted once for every change of
// the value.
#include <QTimer>
#include <QWidget>

class StepSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit StepSlider(QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }
    int increment() const { return m_increment; }
    void setRange(int min, int max);
    void setValue(int newValue);
    void setIncrement(int step) { m_increment = step > 0 ? step : 1; }

    // One step: to the nearest multiple of the increment (a tie goes to the
    // multiple of twice the increment), then one increment on, limited to the range.
    static int steppedValue(int value, int increment, int direction, int min, int max);

    // Thumb position for a value, and the value at a thumb position.
    static constexpr int ThumbHeight = 12;
    int thumbTopOf(int v) const;
    int valueAtThumbTop(int top) const;

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int direction);
    void repeatStep();
    int travel() const { return height() - ThumbHeight; }

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    int m_increment = 10;

    bool m_draggingThumb = false;
    int m_grabOffset = 0;
    int m_repeatDirection = 0;
    int m_pointerY = 0;
    QTimer m_repeatTimer;
};
