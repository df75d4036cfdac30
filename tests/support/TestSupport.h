#pragma once

#include "calendar/Clock.h"
#include "framework/Messages.h"
#include "store/PasswordField.h"
#include "store/StoreError.h"

#include <deque>
#include <map>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace koyo {
class CDiaryFile;
}

namespace koyo::test {

// Records every message instead of showing it, and answers questions from a queue.
class RecordingSink : public MessageSink {
public:
    RecordingSink() { m_previous = SetMessageSink(this); }
    ~RecordingSink() override { SetMessageSink(m_previous); }

    Answer Show(unsigned id, const std::string& text, MessageButtons buttons,
                MessageIcon icon) override;
    void Beep() override { ++beeps; }

    void QueueAnswer(Answer answer) { m_answers.push_back(answer); }
    void Clear() {
        ids.clear();
        texts.clear();
    }
    bool Saw(unsigned id) const;

    std::vector<unsigned> ids;
    std::vector<std::string> texts;
    int beeps = 0;

private:
    MessageSink* m_previous;
    std::deque<Answer> m_answers;
};

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Points XDG_STATE_HOME, where working copies are kept, at a fresh folder for
// the lifetime of the object. One lives for every test program.
class StateFolder {
public:
    StateFolder();
    std::string WorkFolder() const { return m_dir.File("koyo"); }

private:
    TempDir m_dir;
};

// Installs a fixed clock for the lifetime of the object.
class ScopedClock {
public:
    explicit ScopedClock(DateTime now) : m_clock(now) { m_previous = SetClock(&m_clock); }
    ~ScopedClock() { SetClock(m_previous); }
    void Set(DateTime now) { m_clock.Set(now); }

private:
    FixedClock m_clock;
    Clock* m_previous;
};

// Makes password hashes with the smallest limits Argon2id allows while it
// lives, so that a test spends microseconds, not the program's 0.4 s, per hash.
class ScopedFastPasswordHashes {
public:
    ScopedFastPasswordHashes();
    ~ScopedFastPasswordHashes();
    ScopedFastPasswordHashes(const ScopedFastPasswordHashes&) = delete;
    ScopedFastPasswordHashes& operator=(const ScopedFastPasswordHashes&) = delete;

private:
    PasswordHashLimits m_previous;
};

// The source folder of the shipped data files (SAMPLE.OPT).
std::string DataFolder();

// Runs the body with the rights of an ordinary user, so that read-only files
// stay read-only also when the tests run as root: then in a child process
// (as "nobody", in a folder opened to it), else at once. True when the body
// returned true; assertions inside it report only through its result.
bool AsOrdinaryUser(const TempDir& dir, const std::function<bool()>& body);

// The message ids of a store's errors, in order.
std::vector<unsigned> Ids(const StoreErrors& errors);
// Whether one of the errors stands for the message id.
bool Has(const StoreErrors& errors, unsigned id);

std::string ReadAll(const std::string& path);
// Every file in the folder, by name, with its bytes.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);
// The text of a day of the store; empty when it has none.
std::string EntryText(CDiaryFile& store, int year, int month, int day);
void WriteAll(const std::string& path, const std::string& bytes);

} // namespace koyo::test
