#include "qtframework/SingleInstance.h"

#include "qtframework/LocalChannel.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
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
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    const std::optional<QByteArray> answer =
        LocalChannel::Send(m_serverName, absolute.toUtf8() + '\n', kConnectMs, kAnswerMs);
    if (!answer)
        return HandOverResult::NoneRunning;
    return *answer == kTaken ? HandOverResult::Taken : HandOverResult::NoAnswer;
}

bool SingleInstance::Listen(std::function<void(const QString&)> onPath) {
    m_onPath = std::move(onPath);
    m_channel = new LocalChannel(this);
    return m_channel->Listen(m_serverName, [this](const QByteArray& line) {
        m_pending << QString::fromUtf8(line);
        // Not from inside the socket's signal: opening may ask questions.
        QTimer::singleShot(0, this, &SingleInstance::DeliverPending);
        return kTaken;
    });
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
