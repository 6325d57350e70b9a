#pragma once
// "Nur zwischen den Cursorn": Messungen measures only the part of each sweep
// between cursors A and B, as a bench scope's gated measurements do; the
// rest of the sweep (a settling edge, a second burst) counts for nothing.
// While the cursors are off or not both placed, the whole sweep is measured.
#include <QObject>

class Cursors;
class MeasurementsWindow;
class QAction;
class QMenu;

class MeasurementGate : public QObject {
    Q_OBJECT
public:
    MeasurementGate(QMenu& menu, const Cursors& cursors, MeasurementsWindow& measurements);

private:
    void apply();

    const Cursors& m_cursors;
    MeasurementsWindow& m_measurements;
    QAction* m_item;
};
