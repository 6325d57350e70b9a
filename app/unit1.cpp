/*
 * Builds the main window in code and connects its controls to the serial port, the packet splitter
 * and the chart. Start attaches the splitter and opens the port; each packet then passes through
 * ComDataPacket1Packet() to sweepPacket(), which gets the shared Sweep state and the chart. The
 * slider writes the trigger level into the same state. The two boxes apply their text on losing
 * focus, through eventFilter(). Handlers run inside guarded(), and several pump waiting messages,
 * so other handlers can run before they return.
 */
#include "unit1.h"

#include "guard.h"
#include "strtoint.h"
#include "tapplication.h"
#include "tcomdatapacket.h"
#include "tcomled.h"
#include "tcomport.h"
#include "tjvxslider.h"
#include "trchart.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>

// Shared by the handlers: Start resets the sample index, the slider sets the trigger level, and
// each packet is processed against it.
SweepState Sweep;
TForm1* Form1 = nullptr;

const char* const TForm1::InfoText =
    "Rudiment\xC3\xA4re Testversion \r\nPellumbra\r\nV0,01\r\n\r\nErwartet 1 Byte vom MC\r\nno CRLF\r\n"
    "no other Delimiter\r\n8 Datenbit\r\n1 Stopbit\r\nno Parity\r\n\r\n";

namespace {
QFont sansSerif(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// The face's pixel size whose line height is 16 pixels, as the layout was designed for.
QFont windowFont()
{
    // Searching downwards finds the largest size that fits. At 6 the loop stops even if the line
    // is still higher than 16 pixels.
    int px = 20;
    while (px > 6 && QFontMetrics(sansSerif(px)).height() > 16)
        --px;
    return sansSerif(px);
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    return button;
}

QComboBox* makeBox(QWidget* parent, const QStringList& items, const QString& text, const QRect& geometry)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the list never changes
    box->setMaxVisibleItems(16);
    box->addItems(items);
    for (int i = 0; i < box->count(); ++i)
        box->setItemData(i, QSize(0, 16), Qt::SizeHintRole);
    // text has to be one of items: findText() gives -1 otherwise, which leaves nothing selected.
    box->setCurrentIndex(box->findText(text));
    box->setGeometry(geometry);
    return box;
}

void setUpScale(TScale& scale, TScaleLocation location, double high, int pos, QColor colour, int minTicks,
                const QString& caption, TCaptionAnchor anchor, int captionX, int captionY, TAlignment alignment)
{
    scale.ScaleLocation = location;
    // Every scale starts at 0, so on the two vertical ones 128 of 256 bit and 2.5 of 5 volt are
    // the same fraction of the range.
    scale.RangeLow = 0;
    scale.RangeHigh = high;
    scale.ScalePos = pos;
    scale.ColorScale = colour;
    scale.MinTicks = minTicks;
    scale.ShortTicks = true;
    scale.DecPlaces = -2;
    scale.MinRange = 1e-10;
    scale.Caption = caption;
    scale.CaptionAnchor = anchor;
    scale.CaptionPosX = captionX;
    scale.CaptionPosY = captionY;
    scale.CaptionAlignment = alignment;
    scale.Font = sansSerif(13);
    scale.FontColor = QApplication::palette().color(QPalette::WindowText);
    scale.Visible = true;
}
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("   Pellumbra"));
    setFont(windowFont());
    move(434, 239);

    auto* client = new QWidget(this);
    client->setFixedSize(958, 421);
    setCentralWidget(client);
    // A fixed frame: the window takes the size of its client area and menu.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Both objects must exist before createControls(), which hands the port to the lamp and the
    // splitter.
    ComPort1 = std::make_unique<TComPort>();
    ComDataPacket1 = std::make_unique<TComDataPacket>();
    createControls(client);
    // Wired after the controls have their start values, so setting the slider to 128 while
    // building runs no handler.
    wireEvents();
    Button1->setFocus();
}

TForm1::~TForm1()
{
    // Reverse order of creation: the splitter and the lamp leave the port
    // before it closes, so closing delivers nothing and pumps nothing.
    ComDataPacket1.reset();
    // The lamp is a child widget, which Qt destroys only after this body, when the port is already
    // gone; it must let go of it here.
    ComLed2->SetComPort(nullptr);
    ComPort1.reset();
}

void TForm1::createControls(QWidget* client)
{
    RChart1 = new TRChart(client);
    RChart1->setGeometry(8, 8, 673, 417);
    RChart1->SetMargins(100, 20, 30, 40);
    RChart1->SetAllocSize(100000);
    RChart1->MouseAction = TMouseAction::maZoomDrag;
    RChart1->WindColor = palette().color(QPalette::Window);
    setUpScale(RChart1->Scale1X(), TScaleLocation::slBottom, 500, 0, Qt::black, 3, QString(),
               TCaptionAnchor::uaSclCenter, 0, 22, TAlignment::taCenter);
    setUpScale(RChart1->Scale1Y(), TScaleLocation::slLeft, 256, 0, Qt::black, 5, QStringLiteral("Bit"),
               TCaptionAnchor::uaSclTopLft, -20, -25, TAlignment::taLeftJustify);
    setUpScale(RChart1->Scale2Y(), TScaleLocation::slLeft, 5, 50, QColor(128, 0, 0), 3, QStringLiteral("Volt"),
               TCaptionAnchor::uaSclTopLft, -5, -25, TAlignment::taRightJustify);

    Button1 = makeButton(client, QStringLiteral("Start"), QRect(816, 128, 75, 25));
    QStringList ports;
    for (int i = 1; i <= 20; ++i)
        ports << QString::number(i);
    ComboBoxComPort = makeBox(client, ports, QStringLiteral("3"), QRect(842, 41, 100, 24));
    ComboBoxBaud = makeBox(client,
                           {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000",
                            "57600", "115200", "128000", "230400", "256000", "460800", "921600"},
                           QStringLiteral("115200"), QRect(842, 73, 100, 24));
    ComLed2 = new TComLed(client);
    ComLed2->setGeometry(784, 128, 25, 25);
    ComLed2->SetComPort(ComPort1.get());
    Button2 = makeButton(client, QStringLiteral("Stop"), QRect(816, 160, 75, 25));
    Button3 = makeButton(client, QStringLiteral("Clr"), QRect(896, 128, 46, 57));
    Label2 = makeLabel(client, QStringLiteral("ComPort"), 768, 48);
    Label3 = makeLabel(client, QStringLiteral("Baudrate "), 768, 80);
    Label4 = makeLabel(client, QString::fromUtf8(InfoText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 768,
                       216);
    JvxSliderTrigger = new TJvxSlider(client);
    JvxSliderTrigger->setGeometry(688, 40, 40, 353);
    // Set before the value: a new slider covers 0 to 100, which does not include 128. The upper
    // end of 255 matches the largest sample a byte can hold.
    JvxSliderTrigger->SetRange(0, 255);
    JvxSliderTrigger->SetIncrement(10);
    JvxSliderTrigger->SetValue(128);
    Label5 = makeLabel(client, QStringLiteral("Trigger"), 680, 16);

    MainMenu1 = menuBar();
    Ende1 = MainMenu1->addAction(QStringLiteral("Ende"));
    Info1 = MainMenu1->addAction(QStringLiteral("Info"));

    ComDataPacket1->Size = 2;
    ComDataPacket1->SetComPort(ComPort1.get());

    // Each call links one pair, and the second control of a call is the first of the next; in
    // another order the chain would come apart.
    setTabOrder(Button1, ComboBoxComPort);
    setTabOrder(ComboBoxComPort, ComboBoxBaud);
    setTabOrder(ComboBoxBaud, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, JvxSliderTrigger);
}

void TForm1::wireEvents()
{
    // Makes a slot that calls handler with its own control as the sender. The inner lambda
    // outlives on(), so it copies sender and handler instead of referring to them. It takes no
    // argument, so the checked flag of clicked() is dropped.
    auto on = [this](auto* sender, auto handler) {
        return [this, sender, handler] { guarded([&] { (this->*handler)(sender); }); };
    };
    connect(Button1, &QPushButton::clicked, this, on(Button1, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, on(Button2, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, on(Button3, &TForm1::Button3Click));
    connect(Ende1, &QAction::triggered, this, on(Ende1, &TForm1::Ende1Click));
    JvxSliderTrigger->OnChange = [this](QObject* sender) { guarded([&] { JvxSliderTriggerChange(sender); }); };
    // Packets come from the port's hand-over, which is guarded itself.
    ComDataPacket1->OnPacket = [this](QObject* sender, std::string_view str) { ComDataPacket1Packet(sender, str); };
    // Without the filters eventFilter() would not see the boxes lose focus, and typed text would
    // not reach the port.
    ComboBoxComPort->installEventFilter(this);
    ComboBoxBaud->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A box applies its text when the focus leaves it for another control of
    // the window; not when its list drops down or another window takes over.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == ComboBoxComPort)
                guarded([this] { ComboBoxComPortExit(ComboBoxComPort); });
            else if (watched == ComboBoxBaud)
                guarded([this] { ComboBoxBaudExit(ComboBoxBaud); });
        }
    }
    // The event is passed on, not consumed, so the box still handles its own loss of focus.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Skipping it keeps the baud rate and the sweep state; a show by the program itself
    // runs FormShow() again.
    if (!event->spontaneous())
        guarded([this] { FormShow(this); });
}

void TForm1::FormShow(QObject*)
{
    // The same rate as the start text of ComboBoxBaud, whose own handler runs only when the box
    // loses focus.
    ComPort1->SetCustomBaudRate(115200);
    resetEngine(Sweep);
}

void TForm1::Ende1Click(QObject*)
{
    // The port is closed here, before the queued quit can end the message loop.
    ComPort1->Close();
    Application->Terminate();
}

void TForm1::Button1Click(QObject*)
{
    // Count and pen both go back to the origin before the port opens, so new segments start at x 0
    // on an empty chart. The trigger level stays as the slider set it.
    Sweep.SampleIndex = 0;
    RChart1->Clear();
    RChart1->MoveTo(0, 0);
    Application->ProcessMessages();
    // Attached before connecting, so that the splitter is in place when the first bytes arrive.
    ComDataPacket1->SetComPort(ComPort1.get());
    ComPort1->SetConnected(true);
}

void TForm1::Button2Click(QObject*)
{
    ComPort1->SetConnected(false);
    // Handles whatever is still waiting, other clicks included, before this handler returns.
    Application->ProcessMessages();
}

void TForm1::Button3Click(QObject*)
{
    // Works on the chart alone: the port stays open and Sweep keeps its count, so clearing does
    // not restart a sweep under way.
    RChart1->Clear();
    RChart1->ForgetSweep();
    RChart1->Refresh();
    Application->ProcessMessages();
}

void TForm1::JvxSliderTriggerChange(QObject*)
{
    // The slider's range of 0 to 255 already fits a byte, so the mask changes no value it can
    // deliver.
    Sweep.TriggerLevel = static_cast<std::uint8_t>(JvxSliderTrigger->Value() & 0xFF);
}

void TForm1::ComDataPacket1Packet(QObject*, std::string_view Str)
{
    // Str must not be empty, as [] does not check. The cast matters where char is signed: the byte
    // 0xC8 would read as -56 and becomes 200 again. Further characters of the packet are not used.
    sweepPacket(Sweep, static_cast<std::uint8_t>(Str[0]), *RChart1);
}

void TForm1::ComboBoxComPortExit(QObject*)
{
    // "3" becomes "Com3". The box is editable, so text outside the list of 1 to 20 is handed on as
    // typed.
    ComPort1->SetPort("Com" + ComboBoxComPort->currentText().toStdString());
}

void TForm1::ComboBoxBaudExit(QObject*)
{
    // A typed rate need not be in the list either, hence the custom rate rather than a choice
    // among fixed ones.
    ComPort1->SetCustomBaudRate(StrToInt(ComboBoxBaud->currentText()));
}
