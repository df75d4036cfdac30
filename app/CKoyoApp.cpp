/*
 * Owns the parts of the running program and ties them together: options, document, file
 * controller, resources, frame, panes and anniversary files. InitInstance builds them in the order
 * they need each other, and ExitInstance takes them down again. Commands reach the view, document,
 * frame or application through m_router, and those not handled here go on to m_sdi. Option changes
 * pass through ApplyOptions to UpdateAllViews, which refreshes the panes, ticker and toolbar. The
 * panes are raw pointers in m_panes, so m_panes must be emptied once the frame has gone.
 */
#include "app/CKoyoApp.h"

#include "KoyoVersion.h"

#include "app/CAnniversaryDlg.h"
#include "app/CDayView.h"
#include "app/EntryEdit.h"
#include "app/CEntryListDlg.h"
#include "app/CJumpDlg.h"
#include "app/PasswordDlg.h"
#include "app/PasswordEntryDlg.h"
#include "app/CMainFrame.h"
#include "app/PrintRangeDlg.h"
#include "app/PrintJob.h"
#include "qtframework/CellFontSizes.h"
#include "app/CTickerBar.h"
#include "app/CommandTable.h"
#include "document/DiaryTemplate.h"
#include "app/CTodayView.h"
#include "app/SharedResources.h"
#include "app/options/COptSheet.h"
#include "document/CKoyoDoc.h"
#include "qtframework/AcceleratorFilter.h"
#include "qtframework/CommandActions.h"
#include "qtframework/QtText.h"
#include "document/DiaryCommands.h"
#include "framework/Messages.h"
#include "framework/SdiController.h"
#include "framework/StringTable.h"
#include "store/DiaryStrings.h"
#include "framework/WaitCursor.h"
#include "options/ApplicationFolder.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"
#include "store/CAnnivFiles.h"
#include "file/File.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSessionManager>

#include <clocale>
#include <filesystem>

namespace koyo {
namespace {

// Option groups whose change the panes show.
constexpr unsigned kViewChanges = OptionChange::Font | OptionChange::WeekJapan |
                                  OptionChange::Ticker | OptionChange::Age |
                                  OptionChange::Holidays | OptionChange::Birthdays;

} // namespace

// A caller may supply its own file dialogs, which must then outlive this object; with null the
// member m_dialogs is used. The hooks point at members, so the destructor has to take them back.
CKoyoApp::CKoyoApp(SettingsStore& settings, FileDialogs* fileDialogs, QObject* parent)
    : QObject(parent), m_settings(settings),
      m_fileDialogs(fileDialogs ? *fileDialogs : m_dialogs) {
    QCoreApplication::instance()->installEventFilter(&m_dialogFrame);
    SetMessageSink(&m_messageSink);
    SetBirthDateQuestion(&m_birthDateQuestion); // the first start's LoadAll asks it
    SetBackupQuestion(&m_backupQuestion);
    SetWaitCursorHook(&m_waitCursor);
}

CKoyoApp::~CKoyoApp() {
    m_frame.reset(); // the panes go before the document they show
    // The hooks are global and would otherwise keep pointing at members that are about to go.
    SetWaitCursorHook(nullptr);
    SetMessageSink(nullptr);
    SetBirthDateQuestion(nullptr);
    SetBackupQuestion(nullptr);
}

bool CKoyoApp::InitInstance(const QStringList& arguments) {
    // Date stamps and the C library's text functions follow the user's locale.
    std::setlocale(LC_ALL, "");
    m_pOptions = std::make_unique<COptionData>(m_settings, ResolveApplicationFolder());
    // The options come first because the resources and panes read them, and loading may already
    // ask a question through the hooks set in the constructor.
    m_pOptions->LoadAll();
    m_recentFiles.Load(m_settings);
    m_pDoc = std::make_unique<CKoyoDoc>(*this);
    m_sdi = std::make_unique<SdiController>(kDiaryTemplate, *m_pDoc, m_fileDialogs, m_recentFiles);
    m_resources = std::make_unique<SharedResources>(*m_pOptions);
    // Creating the frame also creates the panes, which need the document, options and resources.
    // The file controller must exist too, as CreateFrame sets its title listener.
    CreateFrame();

    std::optional<std::string> path = ParseStartCommand(arguments);
    // With no path a new diary is started. A path that fails to open ends the start; there is no
    // second try with a new diary.
    bool started = path ? m_sdi->OpenPath(*path) : m_sdi->New();
    if (!started) {
        ShowText(ids::QuitAtStart, std::string(LoadString(ids::QuitAtStart)), MessageIcon::Information);
        return false;
    }
    ShowTitle();
    m_frame->show();
    // A program cannot switch the input method on here; the most Qt allows
    // is to ask for its panel, where the desktop has one.
    if (m_pOptions->m_bIsControllIME != 0)
        QGuiApplication::inputMethod()->show();
    OpenAnnivFiles();
    StartTicker();
    return true;
}

void CKoyoApp::OpenAnnivFiles() {
    m_pAnnivFiles = std::make_unique<CAnnivFiles>(m_pOptions->m_strAppFolder);
    m_pAnnivFiles->OpenFiles();
    // The frame goes before these files in ExitInstance, so the listener checks that it is still
    // there.
    m_pAnnivFiles->SetChangeListener([this](std::uint8_t month, std::uint8_t day) {
        if (m_frame)
            m_frame->OnAnniversaryChanged(month, day);
    });
}

// Must run after OpenAnnivFiles, because the ticker is given the bare pointer to those files. The
// date comes through a function, so it is read from the document at each call and not fixed now.
void CKoyoApp::StartTicker() {
    CTickerBar* ticker = m_frame->Ticker();
    ticker->CreateTickerLine({*m_pOptions, m_pAnnivFiles.get(),
                              [this] { return m_pDoc->Date(); },
                              m_resources->m_handCursor});
    ticker->ApplyMode();
}

void CKoyoApp::ExitInstance() {
    // The router holds pointers to the pane, document and frame, so it is emptied before they go.
    m_router = CommandRouter();
    m_frame.reset();
    m_panes = {};
    m_actions.reset();
    m_sdi.reset();
    m_pDoc.reset(); // closes the diary and deletes its working copy
    // The files are missing when InitInstance gave up early. Closing them reads an option, so the
    // options must still exist here.
    if (m_pAnnivFiles)
        m_pAnnivFiles->CloseFiles(m_pOptions->m_bIsSaveOld != 0);
    m_pAnnivFiles.reset();
    m_resources.reset();
    m_pOptions.reset();
    // Saved last, when the document and file controller can no longer change the list.
    m_recentFiles.Save(m_settings);
}

// A diary named on the command line; else the diary used last, when it still
// exists and may be written; else none (a new diary).
std::optional<std::string> CKoyoApp::ParseStartCommand(const QStringList& arguments) const {
    // The first argument without a leading dash is the diary. The program's own name must not be
    // in the list, or it would be taken for one. A relative name is made absolute against the
    // current folder.
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')))
            return QFileInfo(argument).absoluteFilePath().toStdString();
    }
    if (!m_recentFiles.IsEmpty()) {
        const std::string& last = m_recentFiles[0];
        if (FileExists(last) && IsWritableFile(last))
            return last;
    }
    return std::nullopt;
}

void CKoyoApp::CreateFrame() {
    // CreatePane uses the filter of m_actions, so the actions must exist before the frame asks for
    // its panes.
    m_actions = std::make_unique<CommandActions>(KoyoCommands(), m_router, m_recentFiles);
    m_frame = std::make_unique<CMainFrame>(
        m_settings, [this](int nIndex, int nTop) { return CreatePane(nIndex, nTop); });
    m_frame->SetBars(m_actions->CreateMenuBar(m_frame.get()),
                     m_actions->CreateToolBar(m_frame.get()));
    m_actions->AttachTo(m_frame.get());
    // Closing the window asks the file controller first, so unsaved changes can stop it.
    m_frame->SetCanClose([this] { return m_sdi->CanClose(); });
    m_frame->SetAfterFirstPaint([this] {
        CellFontSizes::Shared().Check();
        m_resources->PrepareDayLabelFonts();
        for (CDayView* pane : m_panes)
            if (pane)
                pane->Edit()->FirstPainted();
    });
    m_dialogs.SetParent(m_frame.get());
    m_sdi->SetTitleListener([this] { ShowTitle(); });

    // Pane 0 is the active view until the focus moves. The frame must have had it created by now,
    // or the target would be null.
    m_router.SetTarget(CommandRouter::ActiveView, m_panes[0]);
    m_router.SetTarget(CommandRouter::Document, m_pDoc.get());
    m_router.SetTarget(CommandRouter::Frame, m_frame.get());
    m_router.SetTarget(CommandRouter::Application, this);
    // The pane the user works in is the active view: the one holding the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (CDayView* pane : m_panes)
            if (pane && now && pane->isAncestorOf(now))
                m_router.SetTarget(CommandRouter::ActiveView, pane);
    });
    // Logging out of the desktop asks about unsaved changes as closing does;
    // cancelling the question keeps the session from ending.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // The session may forbid questions; then nothing is asked and the logout goes ahead.
        // release ends the time reserved for interaction.
        if (manager.allowsInteraction() && !m_sdi->CanClose())
            manager.cancel();
        manager.release();
    });
}

// The frame calls this for each pane. Index 0 is today's pane, which can also open the options;
// the others get their index and top. The pane is returned without a parent, and m_panes keeps
// just a pointer to it.
QWidget* CKoyoApp::CreatePane(int nIndex, int nTop) {
    PaneContext context{*m_resources, *m_pOptions, m_actions->Filter()};
    CDayView* pane = nIndex == 0
                         ? new CTodayView(context, [this](int page) { OpenOptions(page); })
                         : new CDayView(context, nIndex, nTop);
    pane->Edit()->SizeScrollBarAfterFirstPaint();
    pane->SetDocument(m_pDoc.get());
    // Typing in a pane marks the whole document as modified, which CanClose and the title can then
    // go by.
    connect(pane->Edit(), &EntryEdit::EntryChanged, this,
            [this] { m_pDoc->SetModifiedFlag(true); });
    m_panes[static_cast<std::size_t>(nIndex)] = pane;
    return pane;
}

void CKoyoApp::ShowTitle() {
    if (m_frame)
        m_frame->SetDocumentTitle(QString::fromStdString(m_pDoc->GetTitle()));
}

// A minimized window comes back as it was before, maximized or not; then it
// is raised and asks for the keyboard.
void CKoyoApp::BringToFront(QWidget& window) {
    // Just the minimized bit is removed: a window both maximized and minimized comes back
    // maximized.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

void CKoyoApp::OpenHandedOver(const QString& path) {
    // An empty path means no diary was named, and the window just comes forward. It also comes
    // forward when the diary cannot be opened.
    if (!path.isEmpty())
        m_sdi->OpenPath(path.toStdString());
    if (m_frame)
        BringToFront(*m_frame);
}

void CKoyoApp::OpenOptions(int page) {
    // Typed text is handed to the document first, since changed options may make the panes redraw.
    if (m_pDoc)
        m_pDoc->CommitEdit();
    // The sheet works on a copy, so cancelling leaves the options in use untouched.
    COptionData edited(m_settings, m_pOptions->m_strAppFolder);
    edited.CopyFrom(*m_pOptions);
    // The callback lets the sheet apply changes while it is still open; what is left in Changes
    // after OK is applied below.
    COptSheet sheet(m_frame.get(), page, edited,
                    [this](unsigned changes, const COptionData& data) { ApplyOptions(changes, data); });
    // m_runSheet, when set, runs the sheet in place of the modal exec.
    const int result = m_runSheet ? m_runSheet(sheet) : sheet.exec();
    if (result == QDialog::Accepted && sheet.Changes() != 0)
        ApplyOptions(sheet.Changes(), edited);
}

void CKoyoApp::ApplyOptions(unsigned changes, const COptionData& edited) {
    m_pOptions->CopyFrom(edited);
    // Saved before the ticker bit may be added below, so that bit affects the views and not what
    // is stored.
    m_pOptions->SaveSettings(changes);
    // The new font must be ready before UpdateAllViews tells the panes to use it.
    if (changes & OptionChange::Font)
        m_resources->CreateEntryFont(*m_pOptions);
    // While birthdays are switched on, a change to them also has to reach the ticker, which needs
    // ApplyMode and not just a rebuild.
    if (m_pOptions->m_bIsBirth && (changes & OptionChange::Birthdays))
        changes |= OptionChange::Ticker;
    if (changes & kViewChanges)
        UpdateAllViews(changes);
}

// The result tells the router whether the command was handled; for the ids not listed the file
// controller decides.
bool CKoyoApp::OnCommand(unsigned id) {
    switch (id) {
    case cmd::AppAbout:
        OnAppAbout();
        return true;
    case cmd::BackupSettings:
        OpenOptions(1);
        return true;
    case cmd::AppExit:
        // Exit goes through the window's close, so the question about unsaved changes is asked
        // here as well.
        m_frame->close();
        return true;
    default:
        return m_sdi->OnCommand(id);
    }
}

// The three ids handled in OnCommand are enabled at all times; a command added there needs a case
// here too.
bool CKoyoApp::OnUpdateCommand(unsigned id, CommandState& state) {
    switch (id) {
    case cmd::AppAbout:
    case cmd::AppExit:
    case cmd::BackupSettings:
        state.enabled = true;
        return true;
    default:
        return m_sdi->OnUpdateCommand(id, state);
    }
}

void CKoyoApp::OnAppAbout() {
    QMessageBox::about(m_frame.get(), FromUtf8(LoadString(ids::AboutTitle)),
                       FromUtf8(FormatString(ids::AboutText, kProgramVersion)));
}

// Prints the page shown or the written days of a range, to a printer or to
// a PDF file.
void CKoyoApp::PrintDiary(CDiaryFile& diary, bool toPdf, const DiaryDate& shown) {
    // The request holds the user's choice of range; a cancelled dialog prints nothing.
    const std::optional<PrintRequest> request = PrintRangeDlg::Ask(m_frame.get(), shown);
    if (!request)
        return;
    const PrintJob job(diary, *m_pOptions, *m_resources,
                       QString::fromStdString(m_pDoc->GetTitle()));
    const std::vector<PrintedDay> days = job.Days(*request, shown);
    // A range may hold no written days; the user is told so instead of getting an empty preview or
    // file.
    if (days.empty()) {
        ShowMessage(ids::NothingToPrint);
        return;
    }
    if (!toPdf) {
        job.Preview(m_frame.get(), days);
        return;
    }
    // The suggested name swaps the title's last extension: "memo.dat" becomes "memo.pdf".
    FileDialogRequest ask{"PDF に書き出し", {"PDF ファイル (*.pdf)"},
                          std::filesystem::path(m_pDoc->GetTitle()).stem().string() + ".pdf", "pdf"};
    if (const std::optional<std::string> path = m_fileDialogs.AskSavePath(ask))
        job.WritePdf(QString::fromStdString(*path), days);
}

// Panes, frame and toolbar are each checked, so this may be called while some of them do not
// exist. The hint holds OptionChange bits and goes to the panes unchanged.
void CKoyoApp::UpdateAllViews(unsigned hint) {
    for (CDayView* pane : m_panes)
        if (pane)
            pane->OnUpdate(hint);
    // The ticker follows the shown date, or its changed settings.
    if (m_frame) {
        // Changed ticker settings need the mode applied again; with any other hint, 0 included,
        // the line is rebuilt for the current date.
        if (hint & OptionChange::Ticker)
            m_frame->Ticker()->ApplyMode();
        else
            m_frame->Ticker()->Rebuild();
    }
    // The toolbar follows the document: the date, the diary and its rows.
    if (m_actions)
        m_actions->UpdateToolBar();
}

void CKoyoApp::ShowAnniversaryWindow(const DiaryDate& date) {
    // Until InitInstance has opened the files there is nothing to edit, and the request is
    // dropped.
    if (!m_pAnnivFiles)
        return;
    CAnniversaryDlg dialog(*m_pAnnivFiles, date, m_pOptions->m_bIsSaveOld != 0, m_frame.get());
    dialog.exec();
}

EntryEdit* CKoyoApp::TodayEdit() { return m_panes[0] ? m_panes[0]->Edit() : nullptr; }

std::optional<std::string> CKoyoApp::TypedTodayText() const {
    // nullopt when today's pane does not exist, and otherwise whatever the edit reports as
    // changed.
    return m_panes[0] ? m_panes[0]->Edit()->ChangedText() : std::nullopt;
}

std::optional<DiaryDate> CKoyoApp::AskJumpDate(const DiaryDate& preset) {
    return CJumpDlg::Ask(m_frame.get(), preset);
}

std::optional<DiaryDate> CKoyoApp::AskEntryListDate(CDiaryFile& store, bool search,
                                                    const DiaryDate& current) {
    return CEntryListDlg::Ask(m_frame.get(), store, search, current);
}

bool CKoyoApp::AskOpenPassword(const std::string& fileTitle, const PasswordCheck& check) {
    PasswordEntryDlg dialog(fileTitle, check, m_frame.get());
    return dialog.exec() == QDialog::Accepted;
}

std::optional<PasswordChoice> CKoyoApp::AskPasswordSettings(const std::string& fileTitle,
                                                            bool protectedNow, bool encryptedNow) {
    PasswordDlg dialog(fileTitle, protectedNow, encryptedNow, m_frame.get());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PasswordChoice choice{dialog.UsePassword(), {}, dialog.Encrypt()};
    // The swap takes the password out of the dialog without copying it and leaves the empty one
    // there.
    choice.newPassword.swap(dialog.NewPassword());
    return choice;
}

bool CKoyoApp::SaveThroughFramework() { return m_sdi->Save(); }

void CKoyoApp::PostClose() {
    // Queued, so the close runs from the event loop after the caller has returned, and the
    // document is not closed underneath its own code.
    QMetaObject::invokeMethod(m_frame.get(), &QWidget::close, Qt::QueuedConnection);
}

bool CKoyoApp::IsDefaultNameInRecentFiles() const { return m_recentFiles.ContainsDefaultName(kDiaryTemplate.defaultName); }

// Valid from InitInstance until ExitInstance, which destroys the options.
COptionData& CKoyoApp::Options() { return *m_pOptions; }

} // namespace koyo
