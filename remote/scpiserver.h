#pragma once
// The SCPI server: raw SCPI over TCP, one line a message, as test benches
// speak it to a bench scope (port 5025). It runs in the window's thread, so
// every command acts on the controls at once, and never blocks it: each
// client gets a budget of units per turn of the event loop, its sockets are
// non-blocking, its buffers bounded (ScpiSession). At most MaxClients at
// once: when all places are taken, the client that has sent nothing for the
// longest, at least IdleSeconds, with nothing under way, gives its place to
// the new one; without such a client the new one is turned away. One whose
// answers have waited unread for StallSeconds is dropped. Each with a line in
// the log. A command never waits inside the server: one that acts from the
// event loop hands back its action, and its session waits for it (resume()).
#include "acquisition/netsocket.h"
#include "remote/scpisession.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <list>
#include <memory>

class QSocketNotifier;

class ScpiServer : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultPort = 5025;
    static constexpr std::size_t MaxClients = 8;
    static constexpr int UnitsPerTurn = 200;
    static constexpr int StallSeconds = 30;
    static constexpr int IdleSeconds = 60;
    static constexpr std::size_t ReadChunk = std::size_t(1) << 16; // bytes a client's turn reads

    using Log = std::function<void(const QString& line)>;
    ScpiServer(ScpiInstrument& instrument, Log log, QObject* parent = nullptr);
    ~ScpiServer() override;

    // Listens on host (an address, not a name) and port (0: one the system
    // picks); empty on success, else why not.
    QString listen(const std::string& host, int port);
    void close();
    bool isListening() const { return m_listener != NoSocket; }
    int port() const { return m_port; }
    std::size_t clientCount() const { return m_clients.size(); }
    // How long a client must have been quiet to give way to a new one.
    void setIdleLimit(std::chrono::milliseconds limit) { m_idleLimit = limit; }
    // Goes on with the sessions that waited for an action: it has run.
    void resume() { m_nextTurn.start(); }

private:
    struct Client;
    void acceptClients();
    void readFrom(Client& client);
    // Drops the clients that have closed without the server noticing yet.
    void takeHangUps();
    // Drops the client that has been quiet longest, beyond the idle limit;
    // false when none has.
    bool makeRoom();
    // Runs what the client sent and sends what it can; false when it was dropped.
    bool serve(Client& client);
    void drop(Client& client, const QString& reason);
    void serveAll();
    void watch();

    ScpiInstrument& m_instrument;
    Log m_log;
    SocketHandle m_listener = NoSocket;
    std::unique_ptr<QSocketNotifier> m_accepting;
    int m_port = 0;
    std::list<std::unique_ptr<Client>> m_clients;
    QTimer m_nextTurn; // goes on with clients that had more to run
    QTimer m_watch; // pending single shots and stalled readers
    std::chrono::milliseconds m_idleLimit = std::chrono::seconds(IdleSeconds);
};
