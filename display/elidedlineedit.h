#pragma once
// A line edit that, while it has no focus and its text is wider than the
// field, shows the text's end behind an ellipsis ("…/ttyUSB0") instead of a
// cut-off piece, and the whole text in its tooltip. With the focus it edits
// as any line edit.
#include <QLineEdit>

class ElidedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ElidedLineEdit(QWidget* parent = nullptr);

    // What the field shows while it has no focus.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRect() const;
    void updateToolTip();
};
