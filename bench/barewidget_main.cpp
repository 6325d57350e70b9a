// The floor under a live picture: a bare Qt widget that repaints a polyline
// of 500 points of a sine at the screen's pace and does nothing else (no
// stream, no threads, no text). Whatever a frame costs a Qt widget window in
// this X server (the timer's wake-up, the paint event, the backing store's
// flush) it costs, so a program showing frames at this pace cannot cost less
// per frame. The sine moves a little each frame, as a live trace does.
//
//   bench_bare_widget [--size WxH] [--interval MS] [--points N]
//
// --size is the widget's (552x346, the main window's plot area at its first
// size); --interval the time between frames (the screen's refresh interval
// without it, as the chart's frames come).
#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr double Pi = 3.14159265358979323846;

class BareWidget : public QWidget {
public:
    explicit BareWidget(int points)
        : m_line(points)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void advance()
    {
        m_phase += 0.05;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The points are worked out in place: the polygon's storage is kept.
        const int n = int(m_line.size());
        const double w = width() - 1, h = height() - 1;
        for (int i = 0; i < n; ++i) {
            const double x = double(i) / std::max(1, n - 1);
            m_line[i] = QPoint(int(x * w), int(h / 2 - h * 0.4 * std::sin(2 * Pi * 4 * x + m_phase)));
        }
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawPolyline(m_line);
    }

private:
    QPolygon m_line;
    double m_phase = 0;
};

bool sizeFrom(const char* text, int& width, int& height)
{
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    int width = 552, height = 346, interval = 0, points = 500;
    bool good = true;
    for (int i = 1; i + 1 < argc && good; i += 2) {
        const char* option = argv[i];
        const char* value = argv[i + 1];
        if (!std::strcmp(option, "--size"))
            good = sizeFrom(value, width, height);
        else if (!std::strcmp(option, "--interval"))
            good = (interval = std::atoi(value)) > 0;
        else if (!std::strcmp(option, "--points"))
            good = (points = std::atoi(value)) > 1;
        else
            good = false;
    }
    if (!good || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s [--size WxH] [--interval MS] [--points N]\n", argv[0]);
        return 2;
    }
    BareWidget widget(points);
    widget.setWindowTitle(QStringLiteral("bare widget"));
    widget.resize(width, height);
    widget.show();
    if (interval == 0) {
        // Rounded down as the chart's: a frame is never late for the refresh.
        const double rate = widget.screen() && widget.screen()->refreshRate() > 1 ? widget.screen()->refreshRate() : 60;
        interval = std::max(1, int(1000.0 / rate));
    }
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, &widget, [&widget] { widget.advance(); });
    frames.start(interval);
    return QApplication::exec();
}
