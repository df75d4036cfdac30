#include "qtframework/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace koyo {
namespace {

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
// How often a path waiting for a dialog to close is tried again.
constexpr int kRetryMs = 300;
const QByteArray kTaken = "OK\n";

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), m_serverName(std::move(serverName)) {
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &SingleInstance::DeliverPending);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultServerName() {
#ifdef Q_OS_WIN
    // Pipe names are global: the user name keeps the users apart.
    const QByteArray user = qgetenv("USERNAME");
    return QStringLiteral("koyo-") +
           QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(16));
#else
    // A socket in the user's own runtime folder, which no other user can enter.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("koyo-instance"));
#endif
}

SingleInstance::HandOverResult SingleInstance::HandOver(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectMs))
        return HandOverResult::NoneRunning;
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    socket.write(absolute.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kConnectMs))
        return HandOverResult::NoAnswer;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(kAnswerMs))
        answer += socket.readAll();
    return answer == kTaken ? HandOverResult::Taken : HandOverResult::NoAnswer;
}

bool SingleInstance::Listen(std::function<void(const QString&)> onPath) {
    m_onPath = std::move(onPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Receive);
    if (m_server->listen(m_serverName))
        return true;
    // A socket left behind by a program that ended without cleaning up.
    QLocalServer::removeServer(m_serverName);
    return m_server->listen(m_serverName);
}

void SingleInstance::Receive() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QString path = QString::fromUtf8(socket->readLine()).chopped(1);
            socket->write(kTaken);
            socket->disconnectFromServer();
            m_pending << path;
            // Not from inside the socket's signal: opening may ask questions.
            QTimer::singleShot(0, this, &SingleInstance::DeliverPending);
        });
    }
}

void SingleInstance::DeliverPending() {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    while (!m_pending.isEmpty()) {
        const QString path = m_pending.takeFirst();
        if (m_onPath)
            m_onPath(path);
    }
}

} // namespace koyo
