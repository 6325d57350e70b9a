#include "acquisition/serialport.h"

#include "acquisition/devicename.h"
#include "base/guard.h"
#include "acquisition/handover.h"
#include "acquisition/portlistener.h"
#include "acquisition/receivethread.h"
#include "acquisition/serialerror.h"
#include "acquisition/wakenotifier.h"

#include <algorithm>

SerialPort::SerialPort(std::unique_ptr<SerialDevice> dev) : device(std::move(dev)) {}

SerialPort::~SerialPort()
{
    if (connected)
        disconnectDevice(true);
}

void SerialPort::setOpen(bool open)
{
    if (open == connected)
        return;
    if (open)
        connectDevice();
    else
        disconnectDevice(false);
}

void SerialPort::setBaudRate(std::int32_t value)
{
    if (value == rate)
        return;
    rate = value;
    if (connected)
        if (const int e = device->applySettings(rate))
            fail(SerialError::Kind::SettingsFailed, e);
}

void SerialPort::setPortName(const std::string& newName)
{
    if (newName == name)
        return;
    name = newName;
    if (!connected)
        return;
    // The same device under another spelling keeps its connection and its queued bytes.
    if (const auto path = devicePathOf(name); path && sameDevice(*path, openPath))
        return;
    disconnectDevice(false);
    connectDevice();
}

std::optional<LineErrorCounters> SerialPort::lineErrors()
{
    if (!connected || countersRefused)
        return std::nullopt;
    LineErrorCounters counters;
    if (device->lineErrors(counters) != 0) {
        // A pseudo-terminal or an adapter without counters: not asked again.
        countersRefused = true;
        return std::nullopt;
    }
    return counters;
}

void SerialPort::addListener(PortListener* listener)
{
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void SerialPort::removeListener(PortListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void SerialPort::notifyConnection(bool open)
{
    // By index: a listener may unregister itself while it is told.
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->connectionChanged(open);
}

void SerialPort::connectDevice()
{
    const auto path = devicePathOf(name);
    openPath = path.value_or(std::string());
    if (!path)
        fail(SerialError::Kind::OpenFailed, NoSuchDeviceError);
    if (const int e = device->open(*path))
        fail(SerialError::Kind::OpenFailed, e);
    connected = true;
    countersRefused = false;

    auto failSetup = [this](SerialError::Kind kind, int error) {
        device->close();
        connected = false;
        fail(kind, error);
    };
    if (const int e = device->setupQueues(InputQueueSize, OutputQueueSize))
        failSetup(SerialError::Kind::QueueSetupFailed, e);
    if (const int e = device->applySettings(rate))
        failSetup(SerialError::Kind::SettingsFailed, e);
    if (const int e = device->setTimeouts())
        failSetup(SerialError::Kind::TimeoutsFailed, e);

    startReceiving();
    notifyConnection(true);
    // The lamp's update lets queued messages run; one of them may have closed the port.
    if (!connected)
        return;
    // Nothing shows the lines; asking for them once checks that the device
    // answers before the first sweep, and fails the open as a modem error if not.
    ModemLines lines;
    if (const int e = device->modemStatus(lines))
        fail(SerialError::Kind::ModemStatusFailed, e);
}

void SerialPort::disconnectDevice(bool mustClose)
{
    if (disconnecting)
        return;
    if (const int e = device->abortTransfers(); e && classifyDeviceError(e) != DeviceError::Gone && !mustClose)
        fail(SerialError::Kind::PurgeFailed, e);
    disconnecting = true;
    stopReceiving();
    device->close();
    connected = false;
    disconnecting = false;
    notifyConnection(false);
}

void SerialPort::startReceiving()
{
    handover = std::make_unique<Handover>();
    notifier = new WakeNotifier(handover->notifyEvent(), this);
    notifier->onActivated = [this] { guarded(errorSink, [this] { serveHandover(); }); };
    thread = std::make_unique<ReceiveThread>(*device, *handover);
}

void SerialPort::stopReceiving()
{
    thread->requestStop();
    // Wait for the thread while still serving a hand-over it sent before it saw
    // the stop: it blocks until accepted, so not serving it would deadlock.
    while (waitForEither(handover->notifyEvent(), thread->doneEvent()) == 0)
        guarded(errorSink, [this] { serveHandover(); });
    thread.reset();

    notifier->setEnabled(false);
    if (servingHandover > 0) {
        // Closed from inside the notifier's own handler: it may not be deleted
        // there, and the event it watches must outlive it.
        Handover* h = handover.release();
        connect(notifier, &QObject::destroyed, [h] { delete h; });
        notifier->deleteLater();
    } else {
        delete notifier;
        handover.reset();
    }
    notifier = nullptr;
}

void SerialPort::serveHandover()
{
    // Accept first: the receive thread goes back to waiting before any reading.
    const std::optional<int> waitError = handover->accept();
    if (!waitError)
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
            receiveFailed(SerialError::Kind::QueueStatusFailed, e, *waitError != 0);
        if (queued > 0) {
            if (readBuffer.size() < queued)
                readBuffer.resize(queued);
            if (const int e = device->read(readBuffer.data(), queued, got))
                receiveFailed(SerialError::Kind::ReadFailed, e, *waitError != 0);
        }
    }
    for (std::size_t i = 0; i < listeners.size() && got > 0; ++i)
        listeners[i]->bytesReceived(readBuffer.data(), got);
    // A wait that fails while the port closes was most likely ended by the
    // closing itself: no news for the user.
    if (*waitError && !disconnecting)
        receiveFailed(SerialError::Kind::ReadFailed, *waitError, true);
}

void SerialPort::receiveFailed(SerialError::Kind kind, int error, bool deviceGone)
{
    // A device that has gone is closed before the one error is shown, so the
    // lamp is off and Start can open it again once it is back.
    const bool wasOpen = connected;
    if ((deviceGone || classifyDeviceError(error) == DeviceError::Gone) && connected && !disconnecting)
        disconnectDevice(true);
    throw SerialError(kind, error, {name, openPath, rate, wasOpen});
}

void SerialPort::fail(SerialError::Kind kind, int error)
{
    throw SerialError(kind, error, {name, openPath, rate, connected});
}
