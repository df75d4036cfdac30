#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>


namespace koyo {

class LocalChannel;

// One running program per user: a second start hands the diary it was asked
// to open to the program already running, and ends.
//
// The running one delivers a handed-over path once no dialog or menu is
// open, so that a diary never changes under an open dialog.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // A per-user name; tests give a name of their own.
    explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultServerName();

    enum class HandOverResult {
        NoneRunning, // no program runs: this one becomes it
        Taken,       // the running program took the path (or came forward)
        NoAnswer,    // a program runs but did not answer
    };
    // Gives the path (made absolute) to the running program. An empty path
    // only asks it to come forward.
    HandOverResult HandOver(const QString& path);
    // Makes this the running program; paths handed over later reach onPath.
    // Call it after HandOver found no program running: a name left behind
    // by a program that crashed is taken over. False when listening failed
    // (the program then simply runs alone).
    bool Listen(std::function<void(const QString&)> onPath);

private:
    void DeliverPending();

    QString m_serverName;
    LocalChannel* m_channel = nullptr;
    std::function<void(const QString&)> m_onPath;
    QStringList m_pending;
    QTimer m_retry;
};

} // namespace koyo
