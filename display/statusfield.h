#pragma once
// A field of a status line: one line of plain text, drawn as a label draws
// it, as high as a line of its font whatever the text and as wide as its
// layout makes it. A new text costs the field's own repaint, never a layout
// of the window (a label asks for one at every new text).
#include <QString>
#include <QWidget>

class StatusField : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    const QString& text() const { return m_text; }
    // Shows text, and the same as the tooltip, so that a long text cut at the
    // field's end can still be read. False when it was shown already.
    bool setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
