// DayStepBench DIARY [STEPS [today]]
//
// The whole application with the diary open, one year back from today so
// that all three rows hold text (or at today, whose row is empty, with
// "today"), then STEPS (default 50) steps to the next day as Ctrl+Right
// makes them, each with the repaint it causes. Run under
// callgrind with --collect-atstart=no: only the steps are counted, so the
// total divided by STEPS is the cost of one step.
#include "app/CKoyoApp.h"
#include "app/CMainFrame.h"
#include "document/DiaryCommands.h"
#include "options/BirthDateQuestion.h"
#include "qtframework/CommandActions.h"
#include "qtframework/JapaneseUiFace.h"
#include "qtframework/QSettingsStore.h"
#include "qtframework/SvgModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

// Built also where valgrind is not installed; the steps are then only run.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// What the event loop does after a key: the views' layout and paint
// requests, delivered at once so that the step is measured whole.
void DeliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// The window as it is when a user presses the first key: framed and
// exposed by the window system, painted, and what the program queues after
// its first paint done.
void Settle(const QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (int i = 0; i < 3; ++i) {
        DeliverPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    koyo::UseJapaneseUiFace(); // the program's own face, as its start sets it
    if (argc < 2) {
        std::fprintf(stderr, "usage: DayStepBench DIARY [STEPS]\n");
        return 2;
    }
    const int steps = argc > 2 ? std::atoi(argv[2]) : 50;
    const bool atToday = argc > 3 && std::string_view(argv[3]) == "today";
    QTemporaryDir folder;
    const std::filesystem::path appFolder = folder.filePath(QStringLiteral("app")).toStdString();
    std::filesystem::create_directory(appFolder);
    // The application folder as an installed copy has it.
    for (const char* name : {"SAMPLE.OPT", "PUBLIC.365"})
        std::filesystem::copy_file(std::filesystem::path(KOYO_BIN_DIR) / name, appFolder / name);
    setenv("KOYO_APPDIR", appFolder.c_str(), 1);
    koyo::SvgModule::SetProgramFolders({QStringLiteral(KOYO_BIN_DIR)}); // the images it lacks

    koyo::QSettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
    koyo::CKoyoApp app(settings);
    koyo::SetBirthDateQuestion(nullptr); // the first start's question cancels
    if (!app.InitInstance({QString::fromLocal8Bit(argv[1])}))
        return 1;
    if (!atToday)
        app.Actions()->Execute(koyo::cmd::PrevYear);
    Settle(*app.Frame());

    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < steps; ++i) {
        app.Actions()->Execute(koyo::cmd::NextDay);
        DeliverPostedEvents();
    }
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%d steps\n", steps);
    app.ExitInstance();
    return 0;
}
