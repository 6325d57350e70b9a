#pragma once
// A shown main window whose COM3 is a fresh pseudo-terminal, with its controls
// found by their object names.
#include "acquisition/serialport.h"
#include "app/mainwindow.h"
#include "display/portlamp.h"
#include "display/scopechart.h"
#include "display/stepslider.h"
#include "tests/support/errorboxes.h"
#include "tests/support/testapp.h"
#include "tools/pty.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Hands packets to the packet handler as the splitter would.
    void feed(const std::vector<std::uint8_t>& samples, std::uint8_t second = 0);
    // Each pair's second byte from seconds, beside samples.
    void feed(const std::vector<std::uint8_t>& samples, const std::vector<std::uint8_t>& seconds);
    // count packets of the port's layout (a word format's, of several
    // channels), each the channels' values at(i).
    void feedValues(int count, const std::function<std::vector<int>(int)>& at);
    void press(QPushButton* button);
    SerialPort& port() { return window->serialPort(); }
    const SweepEngine& engine() const { return window->sweepEngine(); }

    std::unique_ptr<Pty> pty;
    std::unique_ptr<MainWindow> window;
    ScopeChart* chart = nullptr;
    StepSlider* levelSlider = nullptr;
    PortLamp* lamp = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* clearButton = nullptr;
    QComboBox* portBox = nullptr;
    QComboBox* baudBox = nullptr;
    QLabel* levelCaption = nullptr;
    QLabel* portCaption = nullptr;
    QLabel* baudCaption = nullptr;
    QLabel* infoLabel = nullptr;
    QAction* quitAction = nullptr;
    QAction* infoAction = nullptr;
};
