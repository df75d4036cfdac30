#pragma once

#include "app/QtBackupQuestion.h"
#include "app/QtBirthDateQuestion.h"
#include "document/DocumentHost.h"
#include "framework/CommandRouter.h"
#include "framework/CommandTarget.h"
#include "qtframework/DialogFrame.h"
#include "qtframework/QtFileDialogs.h"
#include "qtframework/QtMessageSink.h"
#include "qtframework/QtWaitCursor.h"
#include "framework/RecentFileList.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace koyo {

class CAnnivFiles;
class CMainFrame;
class CDayView;
class EntryEdit;
class CKoyoDoc;
class COptSheet;
class COptionData;
class CommandActions;
class SdiController;
class SettingsStore;
class SharedResources;

// The application: starts a run (settings, option data, recent files, the
// document, shared resources, the main window and the first diary), routes
// the application's own commands, and ends the run. It is also the
// document's host: the only way the document reaches views and dialogs.
class CKoyoApp : public QObject, public CommandTarget, public DocumentHost {
    Q_OBJECT

public:
    // settings: where the single settings live (the user's QSettings in the
    // program, a temporary file in tests); fileDialogs: where open and save
    // as ask for a path (nullptr: the file dialogs over the main window).
    explicit CKoyoApp(SettingsStore& settings, FileDialogs* fileDialogs = nullptr,
                      QObject* parent = nullptr);
    ~CKoyoApp() override;

    // Start-up; false ends the process at once (a message was shown).
    // arguments: the command line without the program name.
    bool InitInstance(const QStringList& arguments);
    // End of the run, after the main window closed.
    void ExitInstance();

    // Opens a diary handed over by a second start of the program.
    // Brings the window to the front without changing its maximized state.
    static void BringToFront(QWidget& window);
    void OpenHandedOver(const QString& path);

    CMainFrame* Frame() const { return m_frame.get(); }
    CAnnivFiles* AnnivFiles() const { return m_pAnnivFiles.get(); }
    CKoyoDoc* Document() const { return m_pDoc.get(); }
    SdiController* Sdi() const { return m_sdi.get(); }
    CommandActions* Actions() const { return m_actions.get(); }
    // The edit of the current year's row; null before the panes exist.
    EntryEdit* TodayEdit();

    // Stores the text being edited, then runs the options sheet at a page
    // (0 to 6) on a working copy of the option data; OK with changes applies
    // them (Apply does it from inside the sheet).
    void OpenOptions(int page);
    // Runs the sheet modally and gives its result (QDialog::Accepted or
    // Rejected); tests replace it. An empty runner restores exec().
    using SheetRunner = std::function<int(COptSheet& sheet)>;
    void SetSheetRunner(SheetRunner runner) { m_runSheet = std::move(runner); }
    // Takes over an edited copy of the option data and saves what changed.
    void ApplyOptions(unsigned changes, const COptionData& edited);

    // CommandTarget: the About box, the backup settings and exit.
    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(unsigned id, CommandState& state) override;

    // DocumentHost
    void UpdateAllViews(unsigned hint) override;
    std::optional<std::string> TypedTodayText() const override;
    std::optional<DiaryDate> AskJumpDate(const DiaryDate& preset) override;
    std::optional<DiaryDate> AskEntryListDate(CDiaryFile& store, bool search,
                                              const DiaryDate& current) override;
    void ShowAnniversaryWindow(const DiaryDate& date) override;
    void PrintDiary(CDiaryFile& diary, bool toPdf, const DiaryDate& shown) override;
    bool AskOpenPassword(const std::string& fileTitle, const PasswordCheck& check) override;
    std::optional<PasswordChoice> AskPasswordSettings(const std::string& fileTitle,
                                                      bool protectedNow,
                                                      bool encryptedNow) override;
    bool SaveThroughFramework() override;
    void PostClose() override;
    bool IsDefaultNameInRecentFiles() const override;
    COptionData& Options() override;

private:
    std::optional<std::string> ParseStartCommand(const QStringList& arguments) const;
    void CreateFrame();
    QWidget* CreatePane(int nIndex, int nTop);
    void ShowTitle();
    void OpenAnnivFiles();
    void StartTicker();
    void OnAppAbout();

    SettingsStore& m_settings;
    DialogFrame m_dialogFrame;
    QtMessageSink m_messageSink;
    QtBirthDateQuestion m_birthDateQuestion;
    QtBackupQuestion m_backupQuestion;
    QtWaitCursor m_waitCursor;
    std::unique_ptr<COptionData> m_pOptions;
    RecentFileList m_recentFiles;
    std::unique_ptr<SharedResources> m_resources;
    QtFileDialogs m_dialogs;
    FileDialogs& m_fileDialogs;
    CommandRouter m_router;
    std::unique_ptr<CKoyoDoc> m_pDoc;
    std::unique_ptr<CAnnivFiles> m_pAnnivFiles;
    std::unique_ptr<SdiController> m_sdi;
    std::unique_ptr<CommandActions> m_actions;
    std::unique_ptr<CMainFrame> m_frame;
    std::array<CDayView*, 3> m_panes{};
    SheetRunner m_runSheet;
};

} // namespace koyo
