#include "app/CKoyoApp.h"
#include "app/PdfExportMode.h"
#include "qtframework/FontConfigWarmUp.h"
#include "qtframework/JapaneseUiFace.h"
#include "qtframework/LazyIconEngine.h"
#include "qtframework/LazyStandardIconStyle.h"
#include "qtframework/QSettingsStore.h"
#include "qtframework/ResourceImages.h"
#include "qtframework/SessionBusWarmUp.h"
#include "qtframework/SingleInstance.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"

#include <cstdio>

#include <QApplication>
#include <QLibraryInfo>
#include <QStyle>
#include <QTranslator>

int main(int argc, char* argv[]) {
    koyo::WarmUpThread fontConfig = koyo::WarmUpFontConfig();
    QApplication application(argc, argv);
    fontConfig.Wait();
    koyo::UseJapaneseUiFace();
    QApplication::setStyle(new koyo::LazyStandardIconStyle(QApplication::style()->name()));
    QApplication::setOrganizationName(QStringLiteral("Quillory"));
    QApplication::setApplicationName(QStringLiteral("百葉記 KOYO"));
    // Drawn by our own renderer when the first window is made: the icon
    // plugins Qt would load for an SVG file are not needed.
    QApplication::setWindowIcon(koyo::LazyIconEngine::Icon([] {
        return koyo::LoadSquareIcon(QStringLiteral(":/icons/koyo.svg"), {16, 32, 64, 128});
    }));
    QApplication::setDesktopFileName(QStringLiteral("org.quillory.koyo"));
    QStringList arguments = QApplication::arguments().mid(1);
    // Qt's own dialogs (file dialogs, their questions) speak Japanese too.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    if (arguments.value(0) == QStringLiteral("--export-pdf"))
        return koyo::RunPdfExport(arguments.mid(1));

    // As early as a start that may show a window is known, for the most of
    // the window's making to overlap; one that hands its diary over waits
    // for the connection as it ends.
    const koyo::WarmUpThread sessionBus = koyo::WarmUpSessionBus();
    koyo::SingleInstance instance;
    switch (instance.HandOver(arguments.value(0))) {
    case koyo::SingleInstance::HandOverResult::Taken:
        return 0; // the running program took the diary, or came forward
    case koyo::SingleInstance::HandOverResult::NoAnswer:
        std::fputs(koyo::LoadString(koyo::ids::AlreadyRunning).data(), stderr);
        std::fputc('\n', stderr);
        return 1;
    case koyo::SingleInstance::HandOverResult::NoneRunning:
        break;
    }

    koyo::QSettingsStore settings;
    koyo::CKoyoApp app(settings);
    instance.Listen([&app](const QString& path) { app.OpenHandedOver(path); });
    if (!app.InitInstance(arguments))
        return 1;
    int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
