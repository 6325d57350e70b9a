#pragma once
// "Spektrum": a window of its own with the magnitude spectrum of the sweep
// shown, following the sweeps at the screen's frame rate: the window
// function (Rechteck, Hann, Blackman), dB relative to full scale or linear,
// the frequency in Hz from the sample rate (per sample without one), and the
// peak's frequency and level. With two channels: A's, B's or both.
#include "features/shared/itemwindow.h"
#include "features/shared/sweeppresenter.h"
#include "scope/fourier.h"
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class FftView;

class FftWindow : public ItemWindow {
    Q_OBJECT
public:
    // About one frame of the screen.
    static constexpr int FrameMs = 16;

    // shown is the main window's sweep shown.
    FftWindow(QMenu& extras, QWidget& mainWindow, const std::optional<Sweep>& shown, const SampleRate& rate,
        const VoltScales& volts);

    // A new sweep is shown: its spectrum follows at the next frame.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    // Draws the spectrum of the sweep shown now.
    void refresh();
    QString peakText() const;
    // "Oberwellen: 2. -20.0 dBc · 3. – · ... · THD (H2–H10) 10.49 % · SINAD 19.6 dB".
    static QString harmonicsText(const std::optional<Harmonics>& harmonics);

protected:
    void openChanged(bool open) override;

private:
    const std::optional<Sweep>& m_shown;
    const SampleRate& m_rate;
    QComboBox* m_window;
    QComboBox* m_scale;
    QComboBox* m_channel; // shown with two channels
    FftView* m_view;
    QLabel* m_peak;
    QLabel* m_harmonics;
    QTimer m_frame;
};
