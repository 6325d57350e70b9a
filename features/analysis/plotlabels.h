#pragma once
// A plain plot in a window of its own: the values at the top and the bottom
// of its left edge, and those at the ends of its bottom edge, around what
// it draws.
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

struct PlotLabels {
    QString yHigh;
    QString yLow;
    QString xLow;
    QString xHigh;
};

class LabelledPlot : public QWidget {
    Q_OBJECT
public:
    explicit LabelledPlot(QWidget* parent);
    void setLabels(PlotLabels labels);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Whether there is anything to draw; without, the plot is left blank.
    virtual bool hasContent() const = 0;
    // Draws into area, inside the labels and the axes' lines.
    virtual void paintPlot(QPainter& painter, const QRectF& area) = 0;

private:
    PlotLabels m_labels;
};
