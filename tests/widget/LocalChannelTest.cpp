#include "qtframework/LocalChannel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <future>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace koyo {
namespace {

// Sends from another thread, as a second run of the program would, while
// this one's event loop lets the listener answer.
std::optional<QByteArray> SendAside(const QString& name, const QByteArray& line) {
    auto sent = std::async(std::launch::async, [=] { return LocalChannel::Send(name, line, 1000, 3000); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    return sent.get();
}

TEST(LocalChannelTest, ALineIsAnsweredAndEachSenderGetsItsOwnAnswer) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("channel"));
    LocalChannel listener;
    QByteArrayList lines;
    ASSERT_TRUE(listener.Listen(name, [&](const QByteArray& line) {
        lines << line;
        return "got " + line + '\n';
    }));
    EXPECT_EQ(SendAside(name, "/d/日記.DYR\n"), QByteArray("got /d/日記.DYR\n"));
    EXPECT_EQ(SendAside(name, "\n"), QByteArray("got \n"));
    EXPECT_EQ(lines, (QByteArrayList{"/d/日記.DYR", ""}));
    EXPECT_EQ(LocalChannel::Send(dir.filePath(QStringLiteral("nobody")), "x\n", 100, 100),
              std::nullopt);
}

// A sender that never ends its line is cut off, unanswered, and the
// listener goes on answering others.
TEST(LocalChannelTest, AnEndlessLineIsCutOff) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("channel"));
    LocalChannel listener;
    int answered = 0;
    ASSERT_TRUE(listener.Listen(name, [&](const QByteArray&) {
        ++answered;
        return QByteArray("OK\n");
    }));
    EXPECT_EQ(SendAside(name, QByteArray(1024 * 1024, 'x')), QByteArray());
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(SendAside(name, "x\n"), QByteArray("OK\n"));
}

// A program that crashed leaves its socket file behind; the next one takes
// the name over, and removes the file when it ends.
TEST(LocalChannelTest, ANameLeftBehindIsTakenOver) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("channel"));
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        std::copy(path.begin(), path.end(), address.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd); // no listen, no unlink: a crashed program's leftover
    }
    EXPECT_EQ(LocalChannel::Send(name, "x\n", 100, 100), std::nullopt);
    {
        LocalChannel listener;
        ASSERT_TRUE(listener.Listen(name, [](const QByteArray&) { return QByteArray("OK\n"); }));
        EXPECT_EQ(SendAside(name, "x\n"), QByteArray("OK\n"));
    }
    EXPECT_FALSE(QFile::exists(name));
}

} // namespace
} // namespace koyo
