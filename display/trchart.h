#pragma once
// The scope chart: a list of drawing elements in data coordinates, an
// off-screen plot picture of the plot area and a chart picture of the whole
// control around it (background, axes), and a left-button zoom drag. A paint
// copies both onto the window, the plot picture over the plot area.
//
// The screen always shows exactly one sweep: the one last handed to DrawNew()
// (or none after ForgetSweep()), in the current ranges. Elements appended since
// are not shown until the next DrawNew(). Pictures are rendered only when they
// are about to reach the screen, at most once per frame, so sweeps that end
// faster than the screen refreshes cost no drawing.
#include "chartmapping.h"
#include "elementlist.h"
#include "tscale.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>

enum class TMouseAction { maNone, maZoomDrag };

class TRChart : public QWidget {
public:
    static constexpr int LayerCount = 16;

    explicit TRChart(QWidget* parent = nullptr);

    // Settings. Margins in pixels; ranges and axis looks through the scales.
    void SetMargins(int left, int right, int top, int bottom);
    const ChartGeometry& Geometry() const { return geometry; }
    void SetAllocSize(int elements) { elements_.setAllocSize(elements); }
    int AllocSize() const { return elements_.allocSize(); }
    TMouseAction MouseAction = TMouseAction::maZoomDrag;
    // What every new element is stamped with: DataColor (black), FillColor
    // (white), PenStyle (solid), LineWidth (1), ClassDefault (0) and the
    // current layer (1). Kept as one element, so an append is a copy.
    DrawElement Stamp;
    QColor ChartColor = Qt::white;
    QColor ChartFrameColor = Qt::black;
    QColor WindColor;

    // Layer n (1..16) maps through ScaleX(n) and ScaleY(n).
    TScale& ScaleX(int layer) { return scalesX.at(static_cast<std::size_t>(layer - 1)); }
    TScale& ScaleY(int layer) { return scalesY.at(static_cast<std::size_t>(layer - 1)); }
    TScale& Scale1X() { return ScaleX(1); }
    TScale& Scale1Y() { return ScaleY(1); }
    TScale& Scale2Y() { return ScaleY(2); }

    // Element operations; none of them draws.
    void Clear();
    // Inline: they run once per sample.
    void MoveTo(double x, double y) { append(ElementKind::MoveTo, x, y); }
    void LineTo(double x, double y) { append(ElementKind::LineTo, x, y); }
    const ElementList& Elements() const { return elements_; }

    // Puts the current elements on the screen as the sweep shown, replacing the
    // previous one at the next frame.
    void DrawNew();
    // Removes the sweep shown; the next repaint shows an empty plot area.
    void ForgetSweep();
    // Repaints the whole control now.
    void Refresh();

    // The plot picture as it is after bringing it up to date.
    const QImage& PlotPicture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void append(ElementKind kind, double x, double y)
    {
        if (shownIsList)
            keepShownSweep();
        // Filled in place: a stamped copy on the stack, changed and copied
        // again, stalled the store of every sample.
        DrawElement& e = elements_.append(Stamp);
        e.x = x;
        e.y = y;
        e.kind = kind;
    }
    // The plot area in control pixels: where the plot picture goes.
    QRect plotArea() const;
    void scheduleFrame();
    void bringUpToDate();
    void renderPlot();
    void composeChart();

    ChartGeometry geometry;
    ElementList elements_;
    std::vector<DrawElement> shownSweep;
    // After DrawNew the sweep shown is the element list itself; it is taken
    // over (by a swap after Clear, a copy otherwise) only when the list changes.
    bool shownIsList = false;
    // Takes the sweep shown over from the list, which is about to change.
    void keepShownSweep();
    const std::vector<DrawElement>& sweepShown() const { return shownIsList ? elements_.all() : shownSweep; }
    std::array<TScale, LayerCount> scalesX;
    std::array<TScale, LayerCount> scalesY;

    QImage plotPicture;
    QImage chartPicture;
    bool plotStale = true;
    bool chartStale = true;

    QTimer frameTimer;
    QElapsedTimer sinceFrame;

    bool dragging = false;
    QPoint dragOrigin;
    Range dragRefX;
    Range dragRefY;
};
