#include "qtframework/LocalChannel.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace koyo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBacklog = 8;
// The longest line taken: a path, with room to spare. A sender that goes on
// beyond it without a newline is cut off instead of growing our memory.
constexpr qsizetype kMaxLine = 64 * 1024;
// How long a connection waits between tries while the listener's queue is full.
constexpr auto kConnectRetry = std::chrono::milliseconds(10);

// The socket's address; false when the path does not fit in one.
bool AddressOf(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Closes the socket when it goes out of scope.
struct SocketGuard {
    int fd;
    ~SocketGuard() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Whether fd becomes ready for events before the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool Connect(int fd, const sockaddr_un& address, Clock::time_point deadline) {
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        // A full queue of the listener: try again until the deadline.
        if ((errno != EAGAIN && errno != EINTR) || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kConnectRetry);
    }
}

bool WriteAll(int fd, QByteArrayView bytes, Clock::time_point deadline) {
    while (!bytes.isEmpty()) {
        const ssize_t n = ::send(fd, bytes.data(), static_cast<std::size_t>(bytes.size()),
                                 MSG_NOSIGNAL);
        if (n > 0)
            bytes = bytes.sliced(n);
        else if ((errno != EAGAIN && errno != EINTR) || !WaitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

// Whether the process at the other end of fd runs as our own user. The
// socket file is ours alone already; this also holds where its folder is not.
bool IsOwnUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

} // namespace

struct LocalChannel::Peer {
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray received;
};

LocalChannel::LocalChannel(QObject* parent) : QObject(parent) {}

LocalChannel::~LocalChannel() {
    for (const auto& peer : m_peers)
        ::close(peer.first);
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_path.toLocal8Bit().constData());
    }
}

std::optional<QByteArray> LocalChannel::Send(const QString& name, const QByteArray& line,
                                             int connectMs, int answerMs) {
    sockaddr_un address;
    const SocketGuard socket{NewSocket()};
    if (!AddressOf(QFile::encodeName(name), address) || socket.fd < 0 ||
        !Connect(socket.fd, address, Clock::now() + std::chrono::milliseconds(connectMs)))
        return std::nullopt;
    QByteArray answer;
    if (!WriteAll(socket.fd, line, Clock::now() + std::chrono::milliseconds(connectMs)))
        return answer;
    // Each wait for more of the answer may take answerMs.
    char buffer[512];
    while (!answer.endsWith('\n') &&
           WaitFor(socket.fd, POLLIN, Clock::now() + std::chrono::milliseconds(answerMs))) {
        const ssize_t n = ::recv(socket.fd, buffer, sizeof buffer, 0);
        if (n > 0)
            answer.append(buffer, n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return answer;
}

bool LocalChannel::Listen(const QString& name, Answerer answer) {
    m_answer = std::move(answer);
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address;
    const int fd = NewSocket();
    if (!AddressOf(path, address) || fd < 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const auto* where = reinterpret_cast<const sockaddr*>(&address);
    bool bound = ::bind(fd, where, sizeof address) == 0;
    if (!bound && errno == EADDRINUSE) {
        // Left behind: nobody answered on it, or this would not be called.
        ::unlink(path.constData());
        bound = ::bind(fd, where, sizeof address) == 0;
    }
    if (!bound || ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, kBacklog) != 0) {
        if (bound)
            ::unlink(path.constData());
        ::close(fd);
        return false;
    }
    m_path = name;
    m_listener = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalChannel::Accept);
    return true;
}

void LocalChannel::Accept() {
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return; // no more waiting (or an error, tried again at the next call)
        if (!IsOwnUser(fd)) {
            ::close(fd);
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(peer->notifier.get(), &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
        m_peers.emplace(fd, std::move(peer));
    }
}

void LocalChannel::Read(int fd) {
    Peer& peer = *m_peers.at(fd);
    char buffer[512];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        Drop(fd); // the sender gave up before its line was whole
        return;
    }
    peer.received.append(buffer, n);
    const qsizetype end = peer.received.indexOf('\n');
    if (end < 0) {
        if (peer.received.size() > kMaxLine)
            Drop(fd);
        return;
    }
    const QByteArray line = peer.received.left(end);
    const QByteArray answer = m_answer ? m_answer(line) : QByteArray();
    WriteAll(fd, answer, Clock::now() + std::chrono::seconds(1));
    Drop(fd);
}

void LocalChannel::Drop(int fd) {
    const auto it = m_peers.find(fd);
    if (it == m_peers.end())
        return;
    // Called from the peer's own notifier, which is deleted once that returns.
    QSocketNotifier* notifier = it->second->notifier.release();
    notifier->setEnabled(false);
    notifier->deleteLater();
    m_peers.erase(it);
    ::close(fd);
}

} // namespace koyo
