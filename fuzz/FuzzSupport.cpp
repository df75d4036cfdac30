/*
 * Prepares one folder per process and writes fuzz inputs into it. The first call of RunFolder,
 * directly or through InputFile, also installs the silent message sink and points TMPDIR and
 * XDG_STATE_HOME at the folder.
 */
#include "fuzz/FuzzSupport.h"

#include "framework/Messages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace koyo::fuzz {
namespace {

class SilentSink : public MessageSink {
public:
    Answer Show(unsigned, const std::string&, MessageButtons buttons, MessageIcon) override {
        return buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
    }
};

std::string MakeRunFolder() {
    // Static because its address is handed on and must stay valid after this function returns.
    static SilentSink sink;
    SetMessageSink(&sink);
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // The process id keeps runs going on at the same time apart.
    auto folder = base / ("koyo-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("TMPDIR", folder.c_str(), 1);
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    // The folder goes when the run ends normally; a crash leaves it for a look.
    static struct Remover {
        std::filesystem::path path;
        ~Remover() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } remover{folder};
    return folder.string();
}

} // namespace

const std::string& RunFolder() {
    static const std::string folder = MakeRunFolder();
    return folder;
}

std::string InputFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = RunFolder() + "/" + name;
    // The temporary stream closes at the end of the statement, so the file is written out before
    // its path is returned. Truncating drops the rest of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace koyo::fuzz
