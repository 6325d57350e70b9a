#pragma once
// A vertical slider: MaxValue at the top of the track, MinValue at the bottom.
// The thumb follows a left-button drag to the nearest integer; a press on the
// track steps once and again every 400 ms while held beyond the thumb; Up, Down,
// Home and End step or jump. OnChange fires once for every change of Value.
#include <QTimer>
#include <QWidget>

#include <functional>

class TJvxSlider : public QWidget {
public:
    explicit TJvxSlider(QWidget* parent = nullptr);

    int MinValue() const { return minValue; }
    int MaxValue() const { return maxValue; }
    int Value() const { return value; }
    int Increment() const { return increment; }
    void SetRange(int min, int max);
    void SetValue(int newValue);
    void SetIncrement(int step) { increment = step > 0 ? step : 1; }

    std::function<void(QObject* Sender)> OnChange;

    // One step: to the nearest multiple of the increment (a tie goes to the
    // multiple of twice the increment), then one increment on, limited to the range.
    static int steppedValue(int value, int increment, int direction, int min, int max);

    // Thumb position for a value, and the value at a thumb position.
    static constexpr int ThumbHeight = 12;
    int thumbTopOf(int v) const;
    int valueAtThumbTop(int top) const;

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

    int minValue = 0;
    int maxValue = 100;
    int value = 0;
    int increment = 10;

    bool draggingThumb = false;
    int grabOffset = 0;
    int repeatDirection = 0;
    int pointerY = 0;
    QTimer repeatTimer;
};
