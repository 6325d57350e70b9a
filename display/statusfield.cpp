#include "display/statusfield.h"

QSize StatusField::sizeHint() const
{
    return minimumSizeHint();
}

QSize StatusField::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return {0, fontMetrics().height() + m.top() + m.bottom() + 2 * margin()};
}
