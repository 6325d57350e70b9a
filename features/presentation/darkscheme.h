#pragma once
// "Dunkel" (--dark): window, plot and texts in a dark palette with a light
// trace, and marks, cursors and persistence in shades that read on it. Saved
// pictures keep the scheme shown. Off: the designed black trace on white.
#include <QObject>
#include <QPalette>

struct ColorScheme;
class Persistence;
class QAction;
class QMenu;
class ScopeChart;

class DarkScheme : public QObject {
    Q_OBJECT
public:
    DarkScheme(QMenu& menu, ScopeChart& chart, Persistence& persistence);

    bool isOn() const;
    void setOn(bool on);

signals:
    // The scheme now shown, for whoever draws in its colours beside the chart.
    void applied(const ColorScheme& scheme);

private:
    void apply(bool dark);

    ScopeChart& m_chart;
    Persistence& m_persistence;
    QPalette m_designed; // the application's palette before any change
    QAction* m_item;
};
