/*
 * Stands in for process-wide services while tests run, and offers helpers that read and write
 * whole files or look into a store. The message sink and the hash limits are swapped on
 * construction and put back on destruction, so nested ones must end in reverse order. The state
 * folder differs: it is set while static objects are built, and its variable is not put back.
 */
#include "support/TestSupport.h"

#include "store/DiaryFile.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <stdlib.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace koyo::test {

// Uses up one queued answer per message, oldest first. With the queue empty, an Ok-only box gets
// Ok and a box with other buttons gets Cancel, so a question no test prepared for is declined.
Answer RecordingSink::Show(unsigned id, const std::string& text, MessageButtons buttons,
                           MessageIcon) {
    ids.push_back(id);
    texts.push_back(text);
    if (!m_answers.empty()) {
        Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return buttons == MessageButtons::Ok ? Answer::Ok : Answer::Cancel;
}

// Every test program keeps its working copies in a state folder of its own,
// never in the user's.
const StateFolder g_stateFolder;

StateFolder::StateFolder() {
    ::setenv("XDG_STATE_HOME", m_dir.Path().c_str(), 1);
}

bool RecordingSink::Saw(unsigned id) const {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<unsigned> Ids(const StoreErrors& errors) {
    std::vector<unsigned> ids;
    for (const StoreError& error : errors)
        ids.push_back(error.messageId);
    return ids;
}

bool Has(const StoreErrors& errors, unsigned id) {
    return std::any_of(errors.begin(), errors.end(),
                       [id](const StoreError& error) { return error.messageId == id; });
}

bool AsOrdinaryUser(const TempDir& dir, const std::function<bool()>& body) {
#ifndef _WIN32
    if (::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        // The child runs as another user, so the folder is opened to all and its direct items
        // change owner; the child then meets their permission bits as their owner.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
        for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
            ::chown(item.path().c_str(), kNobody, kNobody);
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, since a process that has given up root may no longer change
            // it. Leaving through _exit skips static destructors and exit handlers, which would
            // delete folders the parent still uses.
            const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
            // Working copies go to a state folder of the child's own.
            ::setenv("XDG_STATE_HOME", (dir.Path() / ".state").c_str(), 1);
            ::_exit(dropped && body() ? 0 : 1);
        }
        int status = 0;
        // A failed fork, a child ended by a signal and a non-zero exit status all count as false.
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
#endif
    return body();
}

TempDir::TempDir() {
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("koyo-test-" + std::to_string(random()));
        // False means the name is already taken, so another random number is tried.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have left the folder read-only, which would keep its files from being removed.
    // The error codes keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

ScopedFastPasswordHashes::ScopedFastPasswordHashes()
    : m_previous(SetPasswordHashLimits({crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN})) {}

ScopedFastPasswordHashes::~ScopedFastPasswordHashes() { SetPasswordHashLimits(m_previous); }

std::string DataFolder() { return KOYO_TEST_DATA_DIR; }

std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        files[item.path().filename().string()] = ReadAll(item.path().string());
    return files;
}

std::string EntryText(CDiaryFile& store, int year, int month, int day) {
    auto entry = store.GetEntry(static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(month),
                                static_cast<std::uint8_t>(day));
    // A day without an entry and a text that cannot be read both give an empty string.
    return entry ? store.ReadEntryText(entry->headBlock).value_or("") : std::string();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace koyo::test
