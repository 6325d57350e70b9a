#pragma once
// A field of a status line: one line of text, as high as a line of its font
// whatever the text, and as wide as its layout makes it. A new text costs the
// field's repaint, not the status line's layout with every field's text
// shaped again to find its size.
#include <QLabel>

class StatusField : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
