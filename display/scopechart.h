#pragma once
// The scope chart: a list of drawing elements in data coordinates, an
// off-screen plot picture of the plot area and a chart picture of the whole
// control around it (background, axes), and a left-button zoom drag. A paint
// copies both onto the window, the plot picture over the plot area.
//
// The screen always shows exactly one sweep: the one last handed to drawNew()
// or showSamples() (or none after forgetSweep()), in the current ranges.
// Elements appended since are not shown until the next drawNew(). Pictures are rendered only when they
// are about to reach the screen, at most once per frame, so sweeps that end
// faster than the screen refreshes cost no drawing, and a frame that would
// draw the pixels on the screen again is not painted. Both pictures are
// drawn at the screen's device pixel ratio.
#include "display/axis.h"
#include "display/chartmapping.h"
#include "display/colorscheme.h"
#include "display/elementlist.h"
#include "display/plotrender.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// ZoomDrag: a left drag zooms about the centre. ZoomRect: a left drag draws a
// rectangle and zooms into it, a middle drag pans, the wheel zooms at the pointer.
enum class MouseAction { None, ZoomDrag, ZoomRect };

class ScopeChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int LayerCount = 16;

    explicit ScopeChart(QWidget* parent = nullptr);

    // Settings. Margins in pixels; ranges and axis looks through the scales.
    void setMargins(int left, int right, int top, int bottom);
    const ChartGeometry& chartGeometry() const { return m_chartGeometry; }
    void setAllocSize(int elements) { m_elements.setAllocSize(elements); }
    int allocSize() const { return m_elements.allocSize(); }
    MouseAction mouseAction = MouseAction::ZoomDrag;
    // What every new element is stamped with: DataColor (black), FillColor
    // (white), PenStyle (solid), LineWidth (1), ClassDefault (0) and the
    // current layer (1). Kept as one element, so an append is a copy.
    DrawElement stamp;
    QColor plotColor = Qt::white;
    QColor frameColor = Qt::black;
    QColor surroundColor;

    // Plot, frame, surround, every axis, the trace (the one shown included),
    // the marks and the cursors in scheme's colours.
    void setScheme(const ColorScheme& scheme);

    // Layer n (1..16) maps through axisX(n) and axisY(n).
    AxisSettings& axisX(int layer) { return m_axesX.at(static_cast<std::size_t>(layer - 1)); }
    AxisSettings& axisY(int layer) { return m_axesY.at(static_cast<std::size_t>(layer - 1)); }

    // Element operations; none of them draws.
    void clear();
    // Inline: they run once per sample.
    void moveTo(double x, double y) { append(ElementKind::MoveTo, x, y); }
    void lineTo(double x, double y) { append(ElementKind::LineTo, x, y); }
    const ElementList& elements() const { return m_elements; }

    // Puts the current elements on the screen as the sweep shown, replacing the
    // previous one at the next frame.
    void drawNew();
    // Puts samples on the screen as the sweep shown instead of elements: sample
    // i at x = firstX + i in layer 1, in the stamp's color, drawn from the
    // samples themselves (one byte each, however long the sweep); triggerX
    // puts a mark on the top edge. A second channel's samples, when given,
    // are drawn over them at the same positions in the scheme's second colour.
    // fine and fineB, where given as many as the samples, are drawn in their
    // place: a mean's values finer than a bit.
    void showSamples(const std::vector<Sample>& samples, double firstX, std::optional<double> triggerX,
        const std::vector<Sample>* second = nullptr, const std::vector<float>* fine = nullptr,
        const std::vector<float>* fineB = nullptr);
    // The sweep before a sweep being filled, drawn dimmed beneath it from
    // firstX on (right of where the filling has got to); none while empty.
    void setTrail(std::vector<Sample> samples, double firstX);
    const std::vector<Sample>& trail() const { return m_trail; }
    // Whether the sweep's first (0) or second (1) channel is drawn; both are
    // by default.
    void setTraceShown(int channel, bool shown);
    bool traceShown(int channel) const { return m_traceShown.at(std::size_t(channel)); }
    // XY: the sweep's two channels against each other, the first across and
    // the second up, both hidden or not, in layer 1's ranges (in bits both);
    // the plot area square at the left, the bottom margin XyBottomExtra larger
    // for a second scale there. No trigger mark, level line or cursors.
    static constexpr int XyBottomExtra = 40;
    // A math channel's samples, on the bit scale, drawn over the sweep shown
    // at its positions in the scheme's math colour until the next sweep, and
    // named label at its left end; none with nullptr.
    // Where more than one live trace is drawn, or only the second, each is
    // named so at the left end of the view ("A", "B"), in its colour.
    void setMathTrace(const std::vector<Sample>* drawn, const QString& label = {});
    // The channels beyond A and B (a frame's or text lines' C to H) beside the sweep
    // shown next, each in its colour over B's; empty: none.
    void showMore(const std::vector<std::vector<Sample>>& more);
    // The names the channels' traces are given, A's first ("A", "B", "C", …
    // unless set); up to MoreChannels + 2.
    void setChannelNames(const std::vector<QString>& names);
    const QString& channelName(std::size_t channel) const { return m_channelNames.at(channel); }
    static constexpr std::size_t MoreChannels = 6;
    // XY: the channel up (by index, A's 0) against the one across.
    void setXy(bool on, std::size_t across = 0, std::size_t up = 1);
    bool xy() const { return m_extras.xy; }
    // Removes the sweep shown; the next repaint shows an empty plot area.
    void forgetSweep();
    // A dashed line across the plot at y in layer 1, or none.
    void setLevelLine(std::optional<double> y);
    const std::optional<double>& levelLine() const { return m_extras.levelY; }
    // A picture beneath the trace (persistence) whose columns span positions
    // firstX..firstX + span and whose rows span values (the top row the
    // highest; a byte's values 255 down to 0 unless given); none with nullptr.
    // The caller keeps it, and calls again after changing it.
    void setUnderlay(const QImage* picture, double span, Range values = {-0.5, 255.5}, double firstX = 0);
    // Cursors A and B at layer 1's x, or none. With any set, a right press
    // places A at the pointer (with Shift B) and a left press within
    // CursorGrabPixels of one drags it; elsewhere the left drag zooms.
    static constexpr int CursorGrabPixels = 4;
    void setCursors(std::optional<double> a, std::optional<double> b);
    const std::array<std::optional<double>, 2>& cursors() const { return m_extras.cursorX; }
    // The cursor the keys move, 0 (A) or 1 (B): its tag is underlined.
    void setSelectedCursor(int cursor);
    // Traces kept to compare with, drawn dashed beneath the live ones in the
    // scheme's reference shades (slot 0..3), each named at its left end.
    struct Reference {
        std::vector<Sample> samples;
        double firstX = 0;
        int slot = 0;
        QString name;
        // The rate its samples came at, where known: the kept sweep's, a
        // WAV's, a CSV's time column's.
        std::optional<double> samplesPerSecond = std::nullopt;
    };
    void setReferences(std::vector<Reference> references);
    // A mask test's band, its edges dashed beneath the live traces, at
    // positions firstX on (low and high kept as given); none without one.
    // failures: the samples found outside it, at (position, value), marked.
    static constexpr QRgb MaskColor = 0xFF8C8C8C;
    void setMask(const std::vector<Sample>* low, const std::vector<Sample>* high, double firstX);
    void setMaskFailures(std::vector<QPointF> failures);
    const std::vector<QPointF>& maskFailures() const { return m_extras.maskFailures; }
    const std::vector<Reference>& references() const { return m_references; }
    // Level cursors A and B at layer 1's y, or none: placed by a right press
    // with Ctrl (and Shift for B), dragged as the others.
    void setLevelCursors(std::optional<double> a, std::optional<double> b);
    const std::array<std::optional<double>, 2>& levelCursors() const { return m_extras.levelCursorY; }
    // Layer 1's x at a column of the control, and its y at a row.
    double xAtColumn(int column) const;
    double yAtRow(int row) const;
    // The rectangle a zoom-rectangle drag shows, in control pixels.
    const std::optional<QRect>& zoomBand() const { return m_band; }
    bool hasShownSweep() const { return m_hasShownSweep; }
    // Counts every change of the sweep shown, so a reader can tell a new one.
    std::uint64_t shownSweepNumber() const { return m_shownSweepNumber; }

    // Sets layer's ranges and redraws the sweep shown in them, as a zoom does.
    void setRanges(int layer, Range x, Range y);

    // Keeps layer's y range at leader's times factor whenever a zoom changes
    // leader's: a second scale for the same trace. A later call for the same
    // layer replaces the earlier.
    void setYAxisFollows(int layer, int leader, double factor);
    // Likewise for the x range, at (leader's - offset) times factor; a factor
    // of 0 ends the link.
    void setXAxisFollows(int layer, int leader, double factor, double offset = 0);
    // Repaints the whole control now.
    void repaintNow();

    // The plot picture as it is after bringing it up to date, in device pixels.
    const QImage& plotPicture();

    // Frames come at the refresh rate of the screen that shows the chart
    // (60 a second where it is unknown, at most 240); a limit above 0 caps it lower.
    void setFrameRateLimit(double framesPerSecond) { m_frameRateLimit = framesPerSecond; }
    int frameIntervalMs() const;
    // While a burst is being read (the rest of it comes at once), a frame
    // that is due waits for the burst's end, for at most half a frame: one
    // frame shows the burst's newest sweep instead of two showing its first.
    void setBurstContinues(bool continues);
    // Paints of the plot area so far: the frames that reached the screen.
    std::uint64_t frameCount() const { return m_frameCount; }

signals:
    // A sweep came to be shown where none was, or none is any more.
    void shownSweepChanged(bool shown);
    // The user placed or dragged cursor 0 (A) or 1 (B) to layer 1's x.
    void cursorPlaced(int cursor, double x);
    // Likewise level cursor 0 (A) or 1 (B) to layer 1's y.
    void levelCursorPlaced(int cursor, double y);
    // Layer 1's x under the pointer, or none when it left the plot area.
    void pointerMoved(std::optional<double> x);
    // Its window came to be shown on the screen, or no longer is (minimized,
    // unmapped): whether anybody can watch its frames. Told at the first
    // exposure too.
    void watchedChanged(bool watched);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void append(ElementKind kind, double x, double y)
    {
        if (m_shownIsList)
            keepShownSweep();
        // Filled in place: a stamped copy on the stack, changed and copied
        // again, stalled the store of every sample.
        DrawElement& e = m_elements.append(stamp);
        e.x = x;
        e.y = y;
        e.kind = kind;
    }
    // The plot area in control pixels: where the plot picture goes.
    QRect plotArea() const;
    void scheduleFrame();
    // The frame's paint, unless it would draw what the screen shows.
    void frameDue();
    // What the plot area would draw now (plotFootprint()).
    bool footprintNow(std::vector<std::uint64_t>& footprint) const;
    void followPixelRatio();
    // Both pictures, or the chart picture alone, current for the next paint.
    void bringUpToDate();
    void bringChartUpToDate();
    void renderPlot();
    LayerRanges layerRanges() const;
    // Draws the plot area straight into the window's pixels; false where the
    // painter paints elsewhere (a pixmap, a printer), for the plot picture to be used.
    bool drawPlotInto(QPainter& painter, const QRect& plot);
    // Whether painter paints into the window's backing store: what reaches the screen.
    bool paintsOwnPixels(const QPainter& painter);
    void composeChart();
    // Whether the chart picture shows the axes, the size and the surround as they are now.
    bool chartPictureCurrent() const;
    bool inPlot(QPoint at) const;
    // Layer 1's new ranges, the other layers following.
    void setZoom(Range x, Range y);
    // A press on a cursor: the right button places the nearer one, the left
    // one within reach takes it for a drag. True when it was one.
    bool pressOnCursor(QMouseEvent* event);
    // The cursor line nearest a point, of either kind, and how far in pixels.
    struct NearestLine {
        int cursor; // 0 (A) or 1 (B)
        bool level; // a level cursor's line across
        int distance;
    };
    std::optional<NearestLine> nearestLine(QPoint at) const;
    // True when it may have drawn over the plot area.
    bool drawCursorTags(QPainter& p, const QRect& plot) const;
    // The live traces' names (see setMathTrace). With damage (the plot drawn
    // into the window's own pixels in this paint), each name's pixels are
    // marked there, so that the next frame erases them alone; true where a
    // name was drawn without.
    bool drawTraceLabels(QPainter& p, const QRect& plot, PlotDamage* damage) const;

    ChartGeometry m_chartGeometry;
    ElementList m_elements;
    std::vector<DrawElement> m_keptSweep;
    // After drawNew() the sweep shown is the element list itself; it is taken
    // over (by a swap after clear(), a copy otherwise) only when the list changes.
    bool m_shownIsList = false;
    std::uint64_t m_shownSweepNumber = 0;
    bool m_hasShownSweep = false;
    void setHasShown(bool shown);
    // Takes the sweep shown over from the list, which is about to change.
    void keepShownSweep();
    const std::vector<DrawElement>& shownElements() const { return m_shownIsList ? m_elements.all() : m_keptSweep; }
    std::array<AxisSettings, LayerCount> m_axesX;
    std::array<AxisSettings, LayerCount> m_axesY;
    struct AxisLink {
        int follower;
        int leader;
        double factor;
    };
    std::vector<AxisLink> m_yLinks;
    struct XAxisLink {
        int follower;
        int leader;
        double factor;
        double offset;
    };
    std::vector<XAxisLink> m_xLinks;
    void applyAxisLinks();

    // The sweep shown as samples, with the marks, or as elements when the trace has none.
    std::vector<Sample> m_shownSamples;
    std::vector<Sample> m_shownSamplesB;
    std::vector<float> m_shownFine; // empty: none
    std::vector<float> m_shownFineB;
    std::vector<Sample> m_trail;
    std::vector<Sample> m_mathSamples;
    QString m_mathLabel;
    std::vector<QString> m_channelNames;
    std::vector<std::vector<Sample>> m_shownMore;
    std::size_t m_xyAcross = 0, m_xyUp = 1;
    // The samples of the sweep shown of a channel by index; none where it has none.
    const std::vector<Sample>* shownSamplesAt(std::size_t channel) const;
    std::array<QRgb, MoreChannels> m_moreColors {};
    std::array<std::vector<Sample>, 2> m_maskEdges;
    std::array<bool, 2> m_traceShown {true, true};
    // The margins as set; XY makes the plot square inside them.
    std::array<int, 4> m_margins {100, 20, 30, 40};
    void fitGeometry();
    // The traces' places in m_extras, as the samples shown and the choices say.
    void placeTraces(double firstX);
    PlotExtras m_extras;
    int m_selectedCursor = 0;

    // What the last frame drew into the window's own pixels, of which picture
    // and where, so that the next erases only that.
    PlotDamage m_screenDamage;
    qint64 m_damagePicture = 0;
    QRect m_damageTarget;

    QImage m_plotImage;
    QImage m_chartImage;
    // What the chart picture was composed from.
    std::array<AxisSettings, LayerCount> m_composedX;
    std::array<AxisSettings, LayerCount> m_composedY;
    ChartGeometry m_composedGeometry;
    QColor m_composedSurround;
    bool m_plotStale = true;
    bool m_chartStale = true;

    // What the plot area on the screen was drawn from, and whether it can be
    // compared; the underlay's changes are counted, as its pixels are not compared.
    std::vector<std::uint64_t> m_footprint;
    std::vector<std::uint64_t> m_paintedFootprint;
    bool m_paintedComparable = false;
    std::uint64_t m_underlayChanges = 0;
    std::uint64_t m_paintedUnderlayChanges = 0;

    QPointer<QWindow> m_exposureWatched; // the window whose exposure is followed
    bool m_watched = true;
    bool m_watchedTold = false; // the first exposure is told either way

    QTimer m_frameTimer;
    QElapsedTimer m_sinceFrame;
    bool m_burstContinues = false;
    double m_frameRateLimit = 0;
    std::uint64_t m_frameCount = 0;
    qreal m_pictureRatio = 1; // the device pixel ratio both pictures are drawn for

    bool m_dragging = false;
    int m_draggedCursor = -1; // the cursor a left press took, or -1
    int m_draggedLevel = -1; // the level cursor a left press took, or -1
    std::vector<Reference> m_references;
    std::array<QRgb, 4> m_referenceColors {};
    std::optional<QRect> m_band; // the zoom rectangle being drawn
    QPoint m_bandOrigin;
    bool m_panning = false;
    QPoint m_dragOrigin;
    Range m_dragRefX;
    Range m_dragRefY;
};
