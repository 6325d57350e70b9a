#pragma once
#include <QPoint>

#include <vector>

class QWidget;

// Pointer movements with the left button held, then a release: what a
// left-button drag delivers.
void dragWithLeftButton(QWidget* widget, const std::vector<QPoint>& path);
