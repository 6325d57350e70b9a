#pragma once
// "Fenstergröße frei": the window can be resized and maximised. The chart
// takes the space, the trigger slider stretches with the plot's height, the
// controls and the information text keep their places at the right, and the
// status line stays under the chart. Off, the window has its designed fixed
// frame again.
#include <QObject>
#include <QRect>

#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

class FreeSize : public QObject {
    Q_OBJECT
public:
    // client holds the controls at their designed places, chart and slider among them.
    FreeSize(QMenu& menu, QMainWindow& window, QWidget& client, QWidget& chart, QWidget& slider);

    bool isOn() const;
    void setOn(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(bool on);
    void layOut();

    struct Placed {
        QWidget* widget;
        QRect designed;
    };
    QMainWindow& m_window;
    QWidget& m_client;
    QWidget& m_chart;
    QWidget& m_slider;
    QSize m_designedSize;
    std::vector<Placed> m_placed;
    QAction* m_item;
};
