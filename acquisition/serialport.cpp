#include "acquisition/serialport.h"

#include "acquisition/devicename.h"
#include "acquisition/framestopairs.h"
#include "acquisition/handover.h"
#include "acquisition/portlistener.h"
#include "acquisition/receivethread.h"
#include "acquisition/serialerror.h"
#include "acquisition/wakenotifier.h"
#include "base/guard.h"

#include <algorithm>
#include <utility>

SerialPort::SerialPort(std::unique_ptr<SerialDevice> dev)
    : m_device(std::move(dev))
{
}

SerialPort::~SerialPort()
{
    if (m_open)
        disconnectDevice(true);
}

void SerialPort::setOpen(bool open)
{
    // A connect over the network keeps the event loop going while it waits;
    // what runs meanwhile cannot start a second one.
    if (open == m_open || (open && m_connecting))
        return;
    if (open)
        connectDevice();
    else
        disconnectDevice(false);
}

void SerialPort::setBaudRate(std::int32_t value)
{
    if (value == m_baudRate)
        return;
    m_baudRate = value;
    if (m_open)
        if (const int e = m_device->applySettings(m_baudRate))
            fail(SerialError::Kind::SettingsFailed, e);
}

void SerialPort::setPortName(const std::string& newName)
{
    if (newName == m_portName)
        return;
    m_portName = newName;
    if (!m_open)
        return;
    // The same device under another spelling keeps its connection and its queued bytes.
    if (const auto path = devicePathOf(m_portName); path && sameDevice(*path, m_devicePath))
        return;
    disconnectDevice(false);
    connectDevice();
}

std::optional<LineErrorCounters> SerialPort::lineErrors()
{
    if (!m_open || m_countersRefused)
        return std::nullopt;
    LineErrorCounters counters;
    if (m_device->lineErrors(counters) != 0) {
        // A pseudo-terminal or an adapter without counters: not asked again.
        m_countersRefused = true;
        return std::nullopt;
    }
    return counters;
}

void SerialPort::setWireSettings(const WireSettings& settings)
{
    // The drops counted so far stay: the count only grows.
    m_droppedBefore = droppedFrames();
    m_skippedBefore = skippedLines();
    m_translation.reset();
    if (settings.format != WireFormat::Pairs || !settings.sync.empty() || settings.checksum != Checksum::None)
        m_translation = std::make_unique<FramesToPairs>(settings);
    m_packetLayout = FramesToPairs::layoutOf(settings);
}

bool SerialPort::skipNextWireByte()
{
    if (!m_translation)
        return false;
    m_translation->skipNextByte();
    return true;
}

std::uint64_t SerialPort::droppedFrames() const
{
    return m_droppedBefore + (m_translation ? m_translation->droppedFrames() : 0);
}

std::vector<std::string> SerialPort::channelLabels() const
{
    return m_translation ? m_translation->labels() : std::vector<std::string> {};
}

std::uint64_t SerialPort::skippedLines() const
{
    return m_skippedBefore + (m_translation ? m_translation->skippedLines() : 0);
}

void SerialPort::addListener(PortListener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void SerialPort::removeListener(PortListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void SerialPort::notifyConnection(bool open)
{
    // By index: a listener may unregister itself while it is told.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->connectionChanged(open);
}

void SerialPort::connectDevice()
{
    m_connecting = true;
    struct Connecting {
        bool& flag;
        ~Connecting() { flag = false; }
    } connecting {m_connecting};
    const auto path = devicePathOf(m_portName);
    m_devicePath = path.value_or(std::string());
    if (!path)
        fail(SerialError::Kind::OpenFailed, NoSuchDeviceError);
    if (const int e = m_device->open(*path))
        fail(SerialError::Kind::OpenFailed, e);
    m_open = true;
    m_countersRefused = false;

    auto failSetup = [this](SerialError::Kind kind, int error) {
        m_device->close();
        m_open = false;
        fail(kind, error);
    };
    if (const int e = m_device->setupQueues(InputQueueSize, OutputQueueSize))
        failSetup(SerialError::Kind::QueueSetupFailed, e);
    if (const int e = m_device->applySettings(m_baudRate))
        failSetup(SerialError::Kind::SettingsFailed, e);
    if (const int e = m_device->setTimeouts())
        failSetup(SerialError::Kind::TimeoutsFailed, e);

    startReceiving();
    notifyConnection(true);
    // The lamp's update lets queued messages run; one of them may have closed the port.
    if (!m_open)
        return;
    // Nothing shows the lines; asking for them once checks that the device
    // answers before the first sweep, and fails the open as a modem error if not.
    ModemLines lines;
    if (const int e = m_device->modemStatus(lines))
        fail(SerialError::Kind::ModemStatusFailed, e);
}

void SerialPort::disconnectDevice(bool mustClose)
{
    if (m_disconnecting)
        return;
    if (const int e = m_device->abortTransfers(); e && classifyDeviceError(e) != DeviceError::Gone && !mustClose)
        fail(SerialError::Kind::PurgeFailed, e);
    m_disconnecting = true;
    stopReceiving();
    m_device->close();
    m_open = false;
    m_disconnecting = false;
    notifyConnection(false);
}

void SerialPort::startReceiving()
{
    m_handover = std::make_unique<Handover>();
    m_notifier = new WakeNotifier(m_handover->notifyEvent(), this);
    m_notifier->onActivated = [this] { guarded(m_errorSink, [this] { serveHandover(); }); };
    m_thread = std::make_unique<ReceiveThread>(*m_device, *m_handover, m_gatherSeconds);
}

void SerialPort::stopReceiving()
{
    m_thread->requestStop();
    // Wait for the thread while still serving a hand-over it sent before it saw
    // the stop: it blocks until accepted, so not serving it would deadlock.
    while (waitForEither(m_handover->notifyEvent(), m_thread->doneEvent()) == 0)
        guarded(m_errorSink, [this] { serveHandover(); });
    m_thread.reset();

    m_notifier->setEnabled(false);
    if (m_servingHandover > 0) {
        // Closed from inside the notifier's own handler: it may not be deleted
        // there, and the event it watches must outlive it.
        Handover* h = m_handover.release();
        connect(m_notifier, &QObject::destroyed, [h] { delete h; });
        m_notifier->deleteLater();
    } else {
        delete m_notifier;
        m_handover.reset();
    }
    m_notifier = nullptr;
}

void SerialPort::serveHandover()
{
    // Accept first: the receive thread goes back to waiting before any reading.
    const std::optional<int> waitError = m_handover->accept();
    if (!waitError)
        return;
    m_silenceGathered += m_handover->acceptedSilence();
    // While this runs, a disconnect may not delete the notifier that called it.
    ++m_servingHandover;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave {m_servingHandover};
    std::size_t got = 0;
    struct ReadDone {
        Handover* h;
        const std::size_t& got;
        ~ReadDone() { h->readDone(got); }
    };
    {
        ReadDone readDone {m_handover.get(), got};
        if (!m_open)
            return;
        std::size_t queued = 0;
        if (const int e = m_device->queuedBytes(queued))
            receiveFailed(SerialError::Kind::QueueStatusFailed, e, *waitError != 0);
        if (queued > 0) {
            if (m_readBuffer.size() < queued)
                m_readBuffer.resize(queued);
            if (const int e = m_device->read(m_readBuffer.data(), queued, got))
                receiveFailed(SerialError::Kind::ReadFailed, e, *waitError != 0);
            m_blockReadAt = std::chrono::steady_clock::now();
        }
    }
    if (got > 0) {
        m_silenceBeforeBlock = std::exchange(m_silenceGathered, {});
        m_wireBytesOfBlock = got;
        const std::uint8_t* block = m_readBuffer.data();
        std::size_t size = got;
        if (m_translation) {
            const std::vector<std::uint8_t>& pairs = m_translation->translate(block, got);
            block = pairs.data();
            size = pairs.size();
        }
        for (std::size_t i = 0; i < m_listeners.size() && size > 0; ++i)
            m_listeners[i]->bytesReceived(block, size);
    }
    // A wait that fails while the port closes was most likely ended by the
    // closing itself: no news for the user.
    if (*waitError && !m_disconnecting)
        receiveFailed(SerialError::Kind::ReadFailed, *waitError, true);
}

bool SerialPort::burstContinues() const
{
    return m_wireBytesOfBlock >= Handover::BurstBytes;
}

void SerialPort::receiveFailed(SerialError::Kind kind, int error, bool deviceGone)
{
    // A device that has gone is closed before the one error is shown, so the
    // lamp is off and Start can open it again once it is back.
    const bool wasOpen = m_open;
    if ((deviceGone || classifyDeviceError(error) == DeviceError::Gone) && m_open && !m_disconnecting) {
        disconnectDevice(true);
        emit deviceLost();
    }
    throw SerialError(kind, error, {m_portName, m_devicePath, m_baudRate, wasOpen});
}

void SerialPort::fail(SerialError::Kind kind, int error)
{
    throw SerialError(kind, error, {m_portName, m_devicePath, m_baudRate, m_open});
}
