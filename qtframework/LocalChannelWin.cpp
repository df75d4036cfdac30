/*
 * Carries the one-line exchange over Qt's local sockets. Send blocks its caller through
 * connecting, writing and reading, while Listen returns at once and answers from signal handlers,
 * so the listening side needs a running event loop. The server is the channel's child and is
 * deleted with it.
 */
#include "qtframework/LocalChannel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace koyo {

LocalChannel::LocalChannel(QObject* parent) : QObject(parent) {}

LocalChannel::~LocalChannel() = default;

std::optional<QByteArray> LocalChannel::Send(const QString& name, const QByteArray& line,
                                             int connectMs, int answerMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(connectMs))
        return std::nullopt;
    QByteArray answer;
    socket.write(line);
    if (!socket.waitForBytesWritten(connectMs))
        return answer;
    // answerMs bounds each wait for more bytes, not the whole answer.
    while (!answer.endsWith('\n') && socket.waitForReadyRead(answerMs))
        answer += socket.readAll();
    return answer;
}

bool LocalChannel::Listen(const QString& name, Answerer answer) {
    m_answer = std::move(answer);
    m_server = new QLocalServer(this);
    // Takes effect only when set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A line may come in pieces: without its newline the bytes stay buffered until a
                // later readyRead.
                if (!socket->canReadLine())
                    return;
                const QByteArray line = socket->readLine().chopped(1);
                socket->write(m_answer ? m_answer(line) : QByteArray());
                // Closes only after the pending answer is written.
                socket->disconnectFromServer();
            });
        }
    });
    if (m_server->listen(name))
        return true;
    // A name left behind by a program that ended without cleaning up.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

} // namespace koyo
