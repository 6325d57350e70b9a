#pragma once
// The colours the chart draws with. light() is the designed look (black trace
// on white); dark() a scheme for dim rooms: a light trace on near black, with
// shades for the marks, cursors and persistence that stay readable on it.
#include <QColor>
#include <QPalette>
#include <QRgb>

#include <array>

struct ColorScheme {
    // The designed trace's blue, which persistence shades.
    static constexpr QRgb DesignedPersistence = 0xFF005AD2;

    QColor surround; // around the plot, under the axes
    QColor plot;
    QColor frame;
    QColor text; // axes, ticks and labels
    QColor voltsAxis; // the volt scale beside the bit scale
    QRgb trace;
    QRgb traceB; // channel B's trace, drawn over the first
    QRgb traceMath; // the math channel's, drawn over both
    QRgb mark; // the trigger mark and the level line
    std::array<QRgb, 2> cursors;
    QRgb persistence; // a persistence point at full weight
    std::array<QRgb, 4> references; // light shades for Ref 1..4, beneath the live trace
    std::array<QRgb, 6> more; // channels C to H, as a frame or text lines bring them

    static ColorScheme light(const QPalette& palette);
    static ColorScheme dark();
    // The window palette that goes with dark().
    static QPalette darkPalette();
};
