#include "tcomport.h"

#include "devicename.h"
#include "ecomport.h"
#include "guard.h"
#include "handover.h"
#include "tcomlink.h"
#include "tcomthread.h"

#include <QSocketNotifier>

#include <poll.h>

#include <algorithm>
#include <cerrno>

TComPort::TComPort(std::unique_ptr<SerialDevice> dev) : device(std::move(dev)) {}

TComPort::~TComPort()
{
    if (connected)
        disconnectDevice(true);
}

void TComPort::SetConnected(bool value)
{
    if (value == connected)
        return;
    if (value)
        connectDevice();
    else
        disconnectDevice(false);
}

void TComPort::SetCustomBaudRate(std::int32_t value)
{
    if (value == baudRate)
        return;
    baudRate = value;
    if (connected)
        if (const int e = device->applySettings(baudRate))
            throw EComPort(TComExceptions::CE_SetStateFailed, e);
}

void TComPort::SetPort(const std::string& name)
{
    if (name == port)
        return;
    port = name;
    if (!connected)
        return;
    // The same device under another spelling keeps its connection and its queued bytes.
    if (const auto path = devicePathOf(name); path && sameDevice(*path, openPath))
        return;
    disconnectDevice(false);
    connectDevice();
}

void TComPort::RegisterLink(TComLink* link)
{
    if (std::find(links.begin(), links.end(), link) == links.end())
        links.push_back(link);
}

void TComPort::UnregisterLink(TComLink* link)
{
    links.erase(std::remove(links.begin(), links.end(), link), links.end());
}

void TComPort::notifyConnection(bool open)
{
    // By index: a link may unregister itself while it is told.
    for (std::size_t i = 0; i < links.size(); ++i)
        links[i]->connectionChanged(open);
}

void TComPort::connectDevice()
{
    const auto path = devicePathOf(port);
    if (!path)
        throw EComPort(TComExceptions::CE_OpenFailed, ENOENT);
    if (const int e = device->open(*path))
        throw EComPort(TComExceptions::CE_OpenFailed, e);
    connected = true;
    openPath = *path;

    auto failSetup = [this](TComExceptions kind, int error) {
        device->close();
        connected = false;
        throw EComPort(kind, error);
    };
    if (const int e = device->setupQueues(InputSize, OutputSize))
        failSetup(TComExceptions::CE_SetupComFailed, e);
    if (const int e = device->applySettings(baudRate))
        failSetup(TComExceptions::CE_SetStateFailed, e);
    if (const int e = device->setTimeouts())
        failSetup(TComExceptions::CE_TimeoutsFailed, e);

    startReceiving();
    notifyConnection(true);
    // The lamp's update lets queued messages run; one of them may have closed the port.
    if (!connected)
        return;
    for (int line = 0; line < 3; ++line) {
        ModemLines lines;
        if (const int e = device->modemStatus(lines))
            throw EComPort(TComExceptions::CE_ModemStatFailed, e);
    }
}

void TComPort::disconnectDevice(bool closingForGood)
{
    if (disconnecting)
        return;
    if (const int e = device->abortTransfers(); e && !isDeviceGone(e) && !closingForGood)
        throw EComPort(TComExceptions::CE_PurgeFailed, e);
    disconnecting = true;
    stopReceiving();
    device->close();
    connected = false;
    disconnecting = false;
    notifyConnection(false);
}

void TComPort::startReceiving()
{
    handover = std::make_unique<Handover>();
    notifier = new QSocketNotifier(handover->notifyHandle(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { guarded([this] { serveHandover(); }); });
    thread = std::make_unique<TComThread>(*device, *handover);
}

void TComPort::stopReceiving()
{
    thread->requestStop();
    // Wait for the thread while still serving a hand-over it sent before it saw
    // the stop: it blocks until accepted, so not serving it would deadlock.
    pollfd fds[2] = {{handover->notifyHandle(), POLLIN, 0}, {thread->doneHandle(), POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0)
            continue; // EINTR
        if (fds[0].revents & POLLIN)
            guarded([this] { serveHandover(); });
        if (fds[1].revents & POLLIN)
            break;
    }
    thread.reset();

    notifier->setEnabled(false);
    if (servingHandover > 0) {
        // Closed from inside the notifier's own handler: it may not be deleted
        // there, and its descriptor must outlive it.
        Handover* h = handover.release();
        connect(notifier, &QObject::destroyed, [h] { delete h; });
        notifier->deleteLater();
    } else {
        delete notifier;
        handover.reset();
    }
    notifier = nullptr;
}

void TComPort::serveHandover()
{
    // Accept first: the receive thread goes back to waiting before any reading.
    const std::optional<bool> gone = handover->accept();
    if (!gone)
        return;
    // While this runs, a disconnect may not delete the notifier that called it.
    ++servingHandover;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{servingHandover};
    std::size_t got = 0;
    struct ReadDone {
        Handover* h;
        const std::size_t& got;
        ~ReadDone() { h->readDone(got); }
    };
    {
        ReadDone readDone{handover.get(), got};
        if (!connected)
            return;
        std::size_t queued = 0;
        if (const int e = device->queuedBytes(queued))
            receiveFailed(TComExceptions::CE_ClearComFailed, e, *gone);
        if (queued > 0) {
            if (readBuffer.size() < queued)
                readBuffer.resize(queued);
            if (const int e = device->read(readBuffer.data(), queued, got))
                receiveFailed(TComExceptions::CE_ReadFailed, e, *gone);
        }
    }
    for (std::size_t i = 0; i < links.size() && got > 0; ++i)
        links[i]->rxBuf(readBuffer.data(), got);
    if (*gone)
        receiveFailed(TComExceptions::CE_ReadFailed, EIO, true);
}

void TComPort::receiveFailed(TComExceptions kind, int error, bool deviceGone)
{
    // A device that has gone is closed before the one error is shown, so the
    // lamp is off and Start can open it again once it is back.
    if ((deviceGone || isDeviceGone(error)) && connected && !disconnecting)
        disconnectDevice(false);
    throw EComPort(kind, error);
}
