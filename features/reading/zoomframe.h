#pragma once
// "Zoom-Rahmen": the chart zooms as a plotter does: a left drag draws a
// rectangle and zooms into it, a middle drag pans, the wheel zooms at the
// pointer; Ctrl+0 resets as always. Off, the left drag zooms about the
// centre as designed.
#include <QObject>

class QAction;
class QMenu;
class ScopeChart;

class ZoomFrame : public QObject {
    Q_OBJECT
public:
    ZoomFrame(QMenu& extras, ScopeChart& chart);

    bool isOn() const;
    void setOn(bool on);

private:
    ScopeChart& m_chart;
    QAction* m_item;
};
