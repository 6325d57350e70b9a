#pragma once
// The main window: every control and component, the menu, and the handlers.
#include "sweepengine.h"

#include <QMainWindow>

#include <memory>
#include <string_view>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class TComDataPacket;
class TComLed;
class TComPort;
class TJvxSlider;
class TRChart;

// The engine state of this module: one instance for the program.
extern SweepState Sweep;

class TForm1 : public QMainWindow {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    std::unique_ptr<TComPort> ComPort1;
    std::unique_ptr<TComDataPacket> ComDataPacket1;
    TRChart* RChart1;
    QPushButton* Button1;
    QComboBox* ComboBoxComPort;
    QComboBox* ComboBoxBaud;
    TComLed* ComLed2;
    QPushButton* Button2;
    QPushButton* Button3;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TJvxSlider* JvxSliderTrigger;
    QLabel* Label5;
    QMenuBar* MainMenu1;
    QAction* Ende1;
    QAction* Info1;

    void FormShow(QObject* Sender);
    void Ende1Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void JvxSliderTriggerChange(QObject* Sender);
    void ComDataPacket1Packet(QObject* Sender, std::string_view Str);
    void ComboBoxComPortExit(QObject* Sender);
    void ComboBoxBaudExit(QObject* Sender);

    // The information text, with its CR LF line breaks.
    static const char* const InfoText;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls(QWidget* client);
    void wireEvents();
};

extern TForm1* Form1;
