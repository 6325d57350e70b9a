/*
 * Fills in the chart's two colour sets and the window palette that goes with the dark one. Both
 * sets are brace lists matched to ColorScheme's fields by position, so a field added or moved
 * there needs the same change in both. The light set takes only its surround from the caller's
 * palette; the dark set is fixed, and its surround equals darkPalette()'s window colour.
 */
#include "display/colorscheme.h"

ColorScheme ColorScheme::light(const QPalette& palette)
{
    return {palette.color(QPalette::Window), Qt::white, Qt::black, Qt::black, QColor(128, 0, 0), 0xFF000000, 0xFFE06000,
        0xFF008080, 0xFF0000C0, {0xFF008000, 0xFFC000C0}, DesignedPersistence,
        {0xFF8FA8D8, 0xFFE0A0A0, 0xFF98C898, 0xFFC8B078},
        {0xFF2060E0, 0xFFC01818, 0xFF20A020, 0xFF8040C0, 0xFF906020, 0xFFD02090}};
}

ColorScheme ColorScheme::dark()
{
    return {QColor(40, 40, 40), QColor(14, 14, 14), QColor(150, 150, 150), QColor(220, 220, 220), QColor(240, 130, 120),
        0xFFF0F0F0, 0xFFFFA040, 0xFF40D8D0, 0xFF6FA8FF, {0xFF50D050, 0xFFF070F0}, qRgb(60, 170, 255),
        {0xFF4A5E80, 0xFF7A4A4A, 0xFF4A744A, 0xFF74663E},
        {0xFF70A0FF, 0xFFFF7070, 0xFF70E070, 0xFFC090FF, 0xFFE0C070, 0xFFFF80D0}};
}

QPalette ColorScheme::darkPalette()
{
    QPalette p;
    const QColor window(40, 40, 40), base(24, 24, 24), text(220, 220, 220), button(52, 52, 52);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, button);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 120, 120));
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(64, 64, 64));
    p.setColor(QPalette::Mid, QColor(48, 48, 48));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(60, 110, 190));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    // Setting a role without a group sets it for all groups, so this must come after the general
    // text colours above; the other way round, they would overwrite the disabled grey.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    return p;
}
