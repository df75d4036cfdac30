/*
 * Exports to PDF by running another program and waiting for it. The dates and paths are passed as
 * separate arguments with no shell between, so spaces in a path need no quoting. The child's exit
 * status becomes this command's exit code; on Windows the function only reports that the export is
 * not available.
 */
#include "cli/PdfExport.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace koyo::cli {
namespace {

std::string DateText(const DiaryDate& date) { return IsoDate(date.year, date.month, date.day); }

// The window program beside this one.
std::filesystem::path WindowProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path tells ExportPdf that the own location could not be read.
    return error ? std::filesystem::path{} : self.parent_path() / "koyo";
}

} // namespace

int ExportPdf(const std::string& diary, const DiaryDate& from, const DiaryDate& to,
              const std::string& output, std::ostream& err) {
#ifdef _WIN32
    (void)diary, (void)from, (void)to, (void)output;
    err << "koyo-cli: PDF export is not available on this system; print from the window\n";
    return kExitFailure;
#else
    const std::filesystem::path program = WindowProgram();
    std::error_code error;
    if (program.empty() || !std::filesystem::is_regular_file(program, error)) {
        err << "koyo-cli: PDF export needs the program koyo beside koyo-cli\n";
        return kExitFailure;
    }
    std::vector<std::string> words = {program.string(), "--export-pdf", diary,
                                      DateText(from),   DateText(to),   output};
    std::vector<char*> argv;
    // argv holds pointers into `words`, so `words` must not change until the child is started.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The pages are drawn without a display.
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"};
    // An inherited platform setting is left out, so the child sees just the one set above. The
    // prefix compared is 16 characters long, "=" included.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 16) != "QT_QPA_PLATFORM=")
            environment.emplace_back(*e);
    std::vector<char*> envp;
    // Pointers are taken only once the vector is complete, since growing it could move the
    // strings.
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    err.flush();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        err << "koyo-cli: " << program.string() << " could not be started\n";
        return kExitFailure;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended; then it is repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as failed, as does any exit code but 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kExitOk : kExitFailure;
#endif
}

} // namespace koyo::cli
