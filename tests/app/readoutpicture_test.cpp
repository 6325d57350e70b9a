// "Bild mit Messwerten": the saved picture carries the status line's rows,
// the settings and the time under the chart, as PNG and as SVG.
#include "display/scopechart.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/readoutpicture.h"
#include "features/presentation/statusline.h"
#include "features/reading/cursors.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/windowfixture.h"

#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {
using ReadoutPictureTest = WindowFixture;

// Rows of picture from top on that hold a pixel other than background.
int inkedRows(const QImage& picture, int top, QRgb background)
{
    int rows = 0;
    for (int y = top; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(ReadoutPictureTest, ThePictureCarriesTheReadoutsAsPngAndSvg)
{
    std::vector<std::uint8_t> square(501);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = i % 100 < 50 ? 200 : 20;
    feed(square);
    window->statusLine().refresh();
    QTemporaryDir folder;
    window->captureTools().savePicture(folder.filePath("bare.png"));
    const QImage bare(folder.filePath("bare.png"));
    EXPECT_EQ(bare.size(), chart->grab().size()) << "off: the chart alone, as designed";
    EXPECT_TRUE(window->readoutPicture().lines().isEmpty());

    window->findChild<QAction*>("pictureReadouts")->trigger();
    // Both kinds of cursor: a readout row wider than the chart.
    window->findChild<QAction*>("cursors")->trigger();
    window->findChild<QAction*>("levelCursors")->trigger();
    window->timeBaseMenu().setSampleRate(5760);
    const QStringList lines = window->readoutPicture().lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.filter(QStringLiteral("Vpp 3.52 V")).size() == 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Sweep 500 Samples · Vortrigger 0 % · ")))
        << lines.last().toStdString();
    EXPECT_TRUE(lines.last().contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

    window->captureTools().savePicture(folder.filePath("with.png"));
    QImage with(folder.filePath("with.png"));
    with = with.convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(with.height(), bare.height());
    const qreal ratio = chart->grab().devicePixelRatio();
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, QFontMetrics(chart->font()).horizontalAdvance(line));
    EXPECT_GT(widest, bare.width() / ratio) << "a line wider than the chart";
    EXPECT_GE(with.width(), widest * ratio) << "is not cut";
    EXPECT_EQ(
        with.copy(0, 0, bare.width(), bare.height()), chart->grab().toImage().convertToFormat(QImage::Format_RGB32))
        << "the chart above, as shown";
    // Text in the panel beneath, a band of inked rows per line.
    const QRgb background = with.pixel(0, with.height() - 1);
    EXPECT_GT(inkedRows(with, bare.height(), background), int(lines.size()) * 5);
    // And tesseract reads the figures back from it, as a reader of the picture would.
    const QString panel = folder.filePath("panel.png");
    ASSERT_TRUE(with.copy(0, bare.height(), with.width(), with.height() - bare.height())
                    .scaled(with.width() * 3, (with.height() - bare.height()) * 3, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation)
                    .save(panel));
    QProcess ocr;
    ocr.start(
        QStringLiteral("tesseract"), {panel, QStringLiteral("stdout"), QStringLiteral("--psm"), QStringLiteral("6")});
    ASSERT_TRUE(ocr.waitForFinished(60000)) << "tesseract (Debian's tesseract-ocr) runs";
    const QString read = QString::fromUtf8(ocr.readAllStandardOutput());
    for (const char* figure : {"Vpp 3.52 V", "Sweep 500 Samples", "Pegel A"})
        EXPECT_TRUE(read.contains(QLatin1String(figure))) << figure << " in:\n" << read.toStdString();

    window->captureTools().savePicture(folder.filePath("report.svg"));
    QFile file(folder.filePath("report.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    for (const QString& line : window->readoutPicture().lines().mid(0, int(lines.size()) - 1))
        EXPECT_TRUE(svg.contains(line.toHtmlEscaped().toUtf8())) << line.toStdString();
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // In logical pixels; the PNG has the screen's device pixels.
    EXPECT_EQ(renderer.defaultSize(), (QSizeF(with.size()) / ratio).toSize());
    // Qt draws it back: the chart's plot where it was.
    QImage drawn(with.size(), QImage::Format_RGB32);
    drawn.fill(Qt::red);
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(with.size())));
    painter.end();
    const ChartGeometry& g = chart->chartGeometry();
    const QPoint middle
        = (QPointF(g.marginLeft + g.plotWidth() / 2.0, g.marginTop + g.plotHeight() / 2.0) * ratio).toPoint();
    EXPECT_EQ(drawn.pixel(middle), with.pixel(middle));
}
}
