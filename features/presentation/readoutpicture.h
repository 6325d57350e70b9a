#pragma once
// "Bild mit Messwerten" (--picture-readouts): a saved picture carries, under
// the chart, the status line's rows (the flow, the trigger, the figures, the
// cursors' readout), the sweep's settings and when it was saved. PNG at the
// screen's pixel ratio, or SVG for a report: the chart as an embedded PNG,
// the lines as text.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QPixmap;
class QWidget;
class StatusLine;
class SweepEngine;

class ReadoutPicture : public QObject {
    Q_OBJECT
public:
    ReadoutPicture(QMenu& fileMenu, const StatusLine& status, const SweepEngine& engine);

    bool isOn() const;
    void setOn(bool on);
    // The lines under the chart as things stand; none while off.
    QStringList lines() const;

private:
    const StatusLine& m_status;
    const SweepEngine& m_engine;
    QAction* m_item;
};

// chart with lines beneath it in the chart widget's font and window colours,
// at the chart picture's pixel ratio; the chart alone without lines.
QImage pictureWithLines(const QPixmap& chart, const QWidget& widget, const QStringList& lines);
// The same as SVG: the chart as an embedded PNG, each line as text.
QByteArray svgWithLines(const QPixmap& chart, const QWidget& widget, const QStringList& lines);
