#pragma once
// The pieces the window is laid out from as it was designed: its face, its
// captions, buttons and boxes at their places, the lists its boxes offer and
// the chart's three axes.
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class ScopeChart;

// The face at the pixel size whose line height is 16 pixels.
QFont designedFont();

template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top);
QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry);
// An editable box that offers items and shows text.
QComboBox* makeBox(QWidget* parent, const QStringList& items, const QString& text, const QRect& geometry);

// The port box's COM numbers and the baud box's rates.
QStringList designedPorts();
QStringList designedBaudRates();

// Samples across, bits up and volts beside them.
void setUpDesignedAxes(ScopeChart& chart);
