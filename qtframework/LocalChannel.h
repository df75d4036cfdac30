#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
class QLocalServer;
#else
class QSocketNotifier;
#endif

namespace koyo {

// A named local socket on which two runs of the program trade one line:
// one sends a line and reads the answer, the other listens and answers.
// On Linux it is a Unix-domain socket used directly, so that the program
// does not load Qt's network stack (and the libraries that come with it)
// at every start; on Windows a named pipe through QLocalServer.
class LocalChannel : public QObject {
public:
    // Makes the answer to a line received (without its newline).
    using Answerer = std::function<QByteArray(const QByteArray& line)>;

    explicit LocalChannel(QObject* parent = nullptr);
    ~LocalChannel() override;

    // Sends the line to the program listening on name and reads its answer,
    // up to and with the first newline. Nullopt when nobody listens there
    // (or nobody accepts within connectMs); what arrived, perhaps empty or
    // without its newline, when the listener fails to answer in time.
    static std::optional<QByteArray> Send(const QString& name, const QByteArray& line,
                                          int connectMs, int answerMs);

    // Listens on name, which only this user may reach; every line that
    // arrives is answered with answer(line) and its connection closed. A
    // name left behind by a program that ended without cleaning up is
    // taken over. False when listening failed.
    bool Listen(const QString& name, Answerer answer);

private:
    Answerer m_answer;
#ifdef Q_OS_WIN
    QLocalServer* m_server = nullptr;
#else
    struct Peer;
    void Accept();
    void Read(int fd);
    void Drop(int fd);

    QString m_path;
    int m_listener = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::map<int, std::unique_ptr<Peer>> m_peers;
#endif
};

} // namespace koyo
