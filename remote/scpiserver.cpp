/*
 * Serves SCPI sessions over sockets from the Qt event loop, without a thread of its own. Bytes go
 * from readFrom into the client's session, and serve lets the session work, sends what the socket
 * takes and sets the notifiers for what is left. Two timers call serve again without a socket
 * event: m_nextTurn at once for unfinished work, m_watch every 20 ms for sessions that wait or
 * answers not yet sent. A client leaves singly through drop, which defers its deletion, so a
 * reference to it stays usable until control is back in the event loop.
 */
#include "remote/scpiserver.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <system_error>

namespace {
QString reasonOf(int error)
{
    return QString::fromStdString(std::system_category().message(error)) + QStringLiteral(" (%1)").arg(error);
}
}

// One connection, owner of its socket; copying is ruled out because two owners would close the
// same handle.
struct ScpiServer::Client {
    Client(SocketHandle handle, const std::string& address, ScpiInstrument& instrument)
        : socket(handle),
          peer(QString::fromStdString(address)),
          session(instrument)
    {
    }
    ~Client() { closeSocket(socket); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    SocketHandle socket;
    QString peer;
    ScpiSession session;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    // Base of the stall limit in watch; lastHeard is that of the idle limit in makeRoom.
    std::chrono::steady_clock::time_point lastSent = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();
};

ScpiServer::ScpiServer(ScpiInstrument& instrument, Log log, QObject* parent)
    : QObject(parent),
      m_instrument(instrument),
      m_log(std::move(log))
{
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connect(&m_nextTurn, &QTimer::timeout, this, &ScpiServer::serveAll);
    m_watch.setInterval(20);
    connect(&m_watch, &QTimer::timeout, this, &ScpiServer::watch);
}

ScpiServer::~ScpiServer()
{
    close();
}

QString ScpiServer::listen(const std::string& host, int port)
{
    // Listening anew first ends the old listener and all its clients.
    close();
    std::vector<SocketAddress> addresses;
    int error = systemResolve(host, std::to_string(port), addresses);
    SocketHandle socket = NoSocket;
    // Each step runs only if those before it gave 0, so error keeps the first failure. Only the
    // first resolved address is tried.
    if (error == 0)
        error = listenOn(addresses.front(), socket);
    if (error == 0)
        error = socketPort(socket, m_port);
    if (error != 0) {
        closeSocket(socket);
        return reasonOf(error);
    }
    m_listener = socket;
    m_accepting = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Read);
    connect(m_accepting.get(), &QSocketNotifier::activated, this, &ScpiServer::acceptClients);
    return {};
}

void ScpiServer::close()
{
    m_clients.clear();
    // The notifier goes before its socket is closed, so it never watches a dead handle.
    m_accepting.reset();
    closeSocket(m_listener);
    m_listener = NoSocket;
    m_nextTurn.stop();
    m_watch.stop();
}

void ScpiServer::acceptClients()
{
    // One wake may stand for several connections, so it accepts until no socket comes back.
    for (;;) {
        SocketHandle socket = NoSocket;
        std::string peer;
        if (const int error = acceptFrom(m_listener, socket, peer)) {
            m_log(QCoreApplication::translate("ScpiServer", "Verbindung nicht angenommen: %1").arg(reasonOf(error)));
            return;
        }
        if (socket == NoSocket)
            return;
        // Clients that have already hung up make way first, before makeRoom drops one that is
        // still connected.
        if (m_clients.size() >= MaxClients)
            takeHangUps();
        if (m_clients.size() >= MaxClients && !makeRoom()) {
            closeSocket(socket);
            m_log(QCoreApplication::translate("ScpiServer", "%1 abgewiesen: schon %2 Verbindungen")
                      .arg(QString::fromStdString(peer))
                      .arg(MaxClients));
            continue;
        }
        auto client = std::make_unique<Client>(socket, peer, m_instrument);
        Client* c = client.get();
        c->readable = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Read);
        c->writable = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Write);
        // A socket with room is writable all the time, so this would fire without pause; serve
        // enables it only while output is left.
        c->writable->setEnabled(false);
        // The raw pointer holds because the Client stays at its heap address when its unique_ptr
        // moves into m_clients.
        connect(c->readable.get(), &QSocketNotifier::activated, this, [this, c] { readFrom(*c); });
        connect(c->writable.get(), &QSocketNotifier::activated, this, [this, c] { serve(*c); });
        m_clients.push_back(std::move(client));
    }
}

void ScpiServer::takeHangUps()
{
    // A client that has closed is readable; its read says so and drops it.
    for (auto i = m_clients.begin(); i != m_clients.end();) {
        // Steps on before the call, since readFrom may erase this client's entry.
        Client& client = **i++;
        bool readable = false;
        if (client.session.wantsInput()
            && socketWaitReadable(client.socket, std::chrono::milliseconds(0), readable) == 0 && readable)
            readFrom(client);
    }
}

bool ScpiServer::makeRoom()
{
    const auto now = std::chrono::steady_clock::now();
    Client* quietest = nullptr;
    // Of the idle clients silent for at least m_idleLimit, the one heard longest ago goes: with a
    // limit of 60 s and silences of 50, 70 and 90 s, the last.
    for (const auto& client : m_clients)
        if (client->session.idle() && now - client->lastHeard >= m_idleLimit
            && (!quietest || client->lastHeard < quietest->lastHeard))
            quietest = client.get();
    if (!quietest)
        return false;
    const auto quiet = std::chrono::duration_cast<std::chrono::seconds>(now - quietest->lastHeard);
    drop(*quietest,
        QCoreApplication::translate("ScpiServer", "seit %1 s still, macht einer neuen Verbindung Platz")
            .arg(quiet.count()));
    return true;
}

void ScpiServer::readFrom(Client& client)
{
    // A turn takes what one read gives: a flood waits in the socket, and
    // the client's own send blocks, while the window goes on.
    std::array<char, ReadChunk> buffer;
    std::size_t got = 0;
    const int error = socketRead(client.socket, reinterpret_cast<std::uint8_t*>(buffer.data()), buffer.size(), got);
    if (error != 0) {
        drop(client, reasonOf(error));
        return;
    }
    if (got == 0) {
        // Nothing read: the client has closed where the socket still says
        // readable; else the wake was for bytes already taken.
        bool readable = false;
        if (socketWaitReadable(client.socket, std::chrono::milliseconds(0), readable) != 0 || readable)
            drop(client, QString());
        return;
    }
    // Only received bytes count here; answers sent don't keep a client from being the quietest.
    client.lastHeard = std::chrono::steady_clock::now();
    client.session.receive(buffer.data(), got);
    serve(client);
}

// False means the client was dropped and is no longer in m_clients.
bool ScpiServer::serve(Client& client)
{
    // Taken before work adds answers, so that fresh output starts the stall time anew while old
    // output lets it run on.
    const bool waitedBefore = !client.session.output().empty();
    const bool more = client.session.work(UnitsPerTurn);
    std::string& output = client.session.output();
    std::size_t sent = 0;
    if (!output.empty()) {
        if (const int error
            = socketSend(client.socket, reinterpret_cast<const std::uint8_t*>(output.data()), output.size(), sent)) {
            drop(client, reasonOf(error));
            return false;
        }
        // A send may take only part: of 1000 bytes with 600 taken, 400 stay for the next turn.
        output.erase(0, sent);
    }
    // A stall counts from the last progress, or from when answers began to wait.
    if (sent > 0 || !waitedBefore)
        client.lastSent = std::chrono::steady_clock::now();
    client.writable->setEnabled(!output.empty());
    // While the session wants no input, bytes stay in the socket.
    client.readable->setEnabled(client.session.wantsInput());
    // All clients share this timer; its zero interval lets other events in between turns.
    if (more || (!output.empty() && client.session.wantsInput()))
        m_nextTurn.start();
    // Started only when idle, as start on a running QTimer begins its 20 ms again and frequent
    // calls could put the tick off for ever.
    if ((client.session.waiting() || !output.empty()) && !m_watch.isActive())
        m_watch.start();
    return true;
}

void ScpiServer::drop(Client& client, const QString& reason)
{
    // An empty reason, a client that closed by itself, isn't logged.
    if (!reason.isEmpty())
        m_log(QCoreApplication::translate("ScpiServer", "%1 getrennt: %2").arg(client.peer, reason));
    // Deleted on the next turn: a notifier of its own may be calling.
    for (auto i = m_clients.begin(); i != m_clients.end(); ++i) {
        if (i->get() != &client)
            continue;
        // The client outlives its entry by a turn, in which its notifiers must not call back.
        client.readable->setEnabled(false);
        client.writable->setEnabled(false);
        std::unique_ptr<Client> gone = std::move(*i);
        m_clients.erase(i);
        // Shared because the timer's functor may have to be copyable; the socket closes when the
        // last share goes.
        QTimer::singleShot(0, this, [c = std::shared_ptr<Client>(std::move(gone))] {});
        return;
    }
}

void ScpiServer::serveAll()
{
    for (auto i = m_clients.begin(); i != m_clients.end();) {
        Client& client = **i++;
        serve(client);
    }
}

void ScpiServer::watch()
{
    const auto now = std::chrono::steady_clock::now();
    bool needed = false;
    for (auto i = m_clients.begin(); i != m_clients.end();) {
        Client& client = **i++;
        // Applies only to unsent answers; a session waiting for a single shot may take as long as
        // it needs.
        if (!client.session.output().empty() && now - client.lastSent > std::chrono::seconds(StallSeconds)) {
            drop(client,
                QCoreApplication::translate("ScpiServer", "liest seine Antworten seit %1 s nicht").arg(StallSeconds));
            continue;
        }
        // Serving again is how a waiting session notices that its operation is done, as no socket
        // event tells it. A dropped client no longer counts towards needed.
        if (serve(client))
            needed = needed || client.session.waiting() || !client.session.output().empty();
    }
    if (!needed)
        m_watch.stop();
}
