#include "app/windowlayout.h"

#include "display/elidedlineedit.h"
#include "display/scopechart.h"
#include "scope/fullscale.h"
#include "scope/sweepengine.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QFont sansSerif(int pixelSize)
{
    QFont font;
    // The face the window was designed in, where Windows has it; elsewhere a
    // plain sans-serif face.
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// No device path, COM name or bit rate is longer. The line edit lays out its
// whole text at every keystroke: without a limit, each typed character costs
// more the longer the text already is.
constexpr int MaxBoxTextLength = 1024;

// An axis as the window draws them: from 0 to high, short ticks between the
// labelled ones, the labels' decimals from the span, in the window's text color.
AxisSettings designedAxis(AxisSide side, double high, const QString& caption)
{
    AxisSettings axis;
    axis.side = side;
    axis.range = {0, high};
    axis.showShortTicks = true;
    axis.decimals = DecimalsFromSpan;
    axis.minRange = 1e-10;
    axis.caption = caption;
    axis.font = sansSerif(13);
    axis.fontColor = QApplication::palette().color(QPalette::WindowText);
    axis.visible = true;
    return axis;
}
}

QFont designedFont()
{
    int px = 20;
    while (px > 6 && QFontMetrics(sansSerif(px)).height() > 16)
        --px;
    return sansSerif(px);
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    return button;
}

QComboBox* makeBox(QWidget* parent, const QStringList& items, const QString& text, const QRect& geometry)
{
    auto* box = new QComboBox(parent);
    // A long device path shows its end, which tells devices apart.
    box->setLineEdit(new ElidedLineEdit(box));
    box->lineEdit()->setMaxLength(MaxBoxTextLength);
    box->setInsertPolicy(QComboBox::NoInsert); // typing never adds to the list
    box->setMaxVisibleItems(16);
    box->addItems(items);
    for (int i = 0; i < box->count(); ++i)
        box->setItemData(i, QSize(0, 16), Qt::SizeHintRole);
    box->setCurrentIndex(box->findText(text));
    box->setGeometry(geometry);
    return box;
}

QStringList designedPorts()
{
    QStringList ports;
    for (int i = 1; i <= 20; ++i)
        ports << QString::number(i);
    return ports;
}

QStringList designedBaudRates()
{
    return {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200",
        "128000", "230400", "256000", "460800", "921600"};
}

void setUpDesignedAxes(ScopeChart& chart)
{
    AxisSettings& samples = chart.axisX(1);
    samples = designedAxis(AxisSide::Bottom, SweepEngine::DefaultLength, QString());
    samples.minTicks = 3;
    samples.captionAnchor = CaptionAnchor::Center;
    samples.captionY = 22;
    samples.captionAlignment = Alignment::Center;

    AxisSettings& bits = chart.axisY(1);
    bits = designedAxis(AxisSide::Left, FullScaleBits, QStringLiteral("Bit"));
    bits.minTicks = 5;
    bits.captionAnchor = CaptionAnchor::TopLeft;
    bits.captionX = -20;
    bits.captionY = -25;
    bits.captionAlignment = Alignment::Left;

    // The second scale reads the trace in volts, beside the first.
    AxisSettings& volts = chart.axisY(2);
    volts = designedAxis(AxisSide::Left, DefaultReferenceVolts, QStringLiteral("Volt"));
    volts.offset = 50;
    volts.color = QColor(128, 0, 0);
    volts.minTicks = 3;
    volts.captionAnchor = CaptionAnchor::TopLeft;
    volts.captionX = -5;
    volts.captionY = -25;
    volts.captionAlignment = Alignment::Right;
}
