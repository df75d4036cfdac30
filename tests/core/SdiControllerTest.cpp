/*
 * Drives an SdiController through new, open, save, save as, close and the recent-file commands,
 * with a scripted document and scripted dialogs around it. The fake document logs its new, open,
 * save and delete calls as text, so a test can compare their order as well as the path, title,
 * modified flag and recent list that result. Questions and messages arrive in the recording sink:
 * a test queues the answer before the action and reads the recorded ids and texts after it. The
 * fixture helpers clear the call log once a diary is set up, so the log then holds only what the
 * tested action caused.
 */
#include "document/DiaryCommands.h"
#include "document/DiaryTemplate.h"
#include "framework/FileDialogs.h"
#include "support/FakeFileDialogs.h"
#include "framework/RecentFileList.h"
#include "framework/SdiController.h"
#include "framework/SdiDocument.h"
#include "store/DiaryStrings.h"
#include "file/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace koyo;

namespace {

// Records the machinery's calls; opens the paths it is told to.
class FakeDocument : public SdiDocument {
public:
    // Sets a title only when the test gave one; otherwise the title is left to the controller,
    // which is how the tests see the default name.
    bool OnNewDocument() override {
        calls.push_back("new");
        if (!newTitle.empty())
            SetTitle(newTitle);
        return true;
    }
    // Success depends on the openable set alone, not on the file on disk. The call is logged
    // before the decision, so a refused open shows in the log too.
    bool OnOpenDocument(const std::string& path) override {
        calls.push_back("open " + path);
        if (openable.count(path))
            return true;
        // A document that gave up its contents before failing says so by
        // its modified flag.
        if (emptiedBeforeFailing)
            SetModifiedFlag(true);
        return false;
    }
    // A failed save is logged as well, but leaves the modified and read-only flags as they were,
    // so a test can tell an attempt from a success.
    bool OnSaveDocument(const std::string& path) override {
        calls.push_back("save " + path);
        if (saveSucceeds) {
            SetModifiedFlag(false);
            readOnly = false; // goes on in the saved file
        }
        return saveSucceeds;
    }
    void DeleteContents() override { calls.push_back("delete"); }
    bool IsReadOnly() const override { return readOnly; }

    std::vector<std::string> calls;
    std::string newTitle;
    std::set<std::string> openable;
    bool emptiedBeforeFailing = false;
    bool saveSucceeds = true;
    bool readOnly = false;
};

using FakeDialogs = test::FakeFileDialogs;

class SdiControllerTest : public testing::Test {
protected:
    // The listener is set in the constructor body, when titleChanges, declared after sdi, has
    // already been set to 0.
    SdiControllerTest() {
        sdi.SetTitleListener([this] { ++titleChanges; });
    }

    // An existing diary file in the temporary folder that the document opens.
    std::string Diary(const std::string& name) {
        // The file on disk and the entry in openable are separate conditions: a path with only the
        // file stands for a diary that exists but is refused.
        std::string path = dir.File(name);
        test::WriteAll(path, "diary");
        doc.openable.insert(path);
        return path;
    }
    // A diary opened and then changed.
    std::string OpenModified(const std::string& name) {
        std::string path = Diary(name);
        EXPECT_TRUE(sdi.OpenPath(path));
        // The flag has to be set after the open, because a successful open leaves the document
        // unmodified.
        doc.SetModifiedFlag(true);
        doc.calls.clear();
        return path;
    }
    // The diary has no path yet, so saving it has to go through the save-as dialog.
    void MakeUntitledModified() {
        ASSERT_TRUE(sdi.New());
        doc.SetModifiedFlag(true);
        doc.calls.clear();
    }

    test::TempDir dir;
    test::RecordingSink sink;
    FakeDocument doc;
    FakeDialogs dialogs;
    RecentFileList recent;
    // Members are built in the order of declaration and destroyed in reverse, so sdi has to stay
    // below the document, dialogs and list it works on.
    SdiController sdi{kDiaryTemplate, doc, dialogs, recent};
    int titleChanges = 0;
};

using Calls = std::vector<std::string>;

TEST_F(SdiControllerTest, NewDiaryIsEmptiedThenCreatedUnderTheDefaultName) {
    EXPECT_TRUE(sdi.New());
    EXPECT_EQ(doc.calls, (Calls{"delete", "new"}));
    // newTitle is empty here, so this name does not come from the fake document.
    EXPECT_EQ(doc.GetTitle(), "vu");
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_GT(titleChanges, 0);
}

// A title set while the diary is created survives New, and the first save proposes it with the
// extension added. Once saved, the title is the file name with its extension, no longer the one
// the document chose.
TEST_F(SdiControllerTest, RetitledNewDiaryProposesItsTitleOnFirstSave) {
    doc.newTitle = "名称未設定";
    ASSERT_TRUE(sdi.New());
    EXPECT_EQ(doc.GetTitle(), "名称未設定");

    std::string target = dir.File("first.DYR");
    dialogs.saveAnswer = target;
    EXPECT_TRUE(sdi.Save());
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    const FileDialogRequest& request = dialogs.saveRequests[0];
    EXPECT_EQ(request.title, "名前を付けて保存");
    EXPECT_EQ(request.proposedName, "名称未設定.DYR");
    EXPECT_EQ(request.defaultExtension, ".DYR");
    EXPECT_EQ(request.filters, (std::vector<std::string>{"百葉記 Files (*.dyr)", "すべてのﾌｧｲﾙ (*.*)"}));
    EXPECT_EQ(doc.calls.back(), "save " + target);
    EXPECT_EQ(doc.GetPathName(), target);
    EXPECT_EQ(doc.GetTitle(), "first.DYR");
    ASSERT_EQ(recent.Size(), 1u);
    EXPECT_EQ(recent[0], target);
}

// The title is cut at the first such character, here the blank after "my", so the rest is lost
// whole and "my" + ".DYR" is proposed. No saveAnswer is set, which counts as a cancelled dialog
// and makes SaveAs return false.
TEST_F(SdiControllerTest, ProposedNameStopsAtCharactersFileNamesAvoid) {
    doc.newTitle = "my diary#2";
    ASSERT_TRUE(sdi.New());
    EXPECT_FALSE(sdi.SaveAs());
    EXPECT_EQ(dialogs.saveRequests.at(0).proposedName, "my.DYR");
}

struct CloseCase {
    const char* name;
    Answer answer;
    bool saveChosen; // a path is given in the save-as dialog
    bool saveSucceeds;
    bool mayClose;
    // True when a save call reached the document, even one that failed: YesSaveFailed has saved
    // true and mayClose false.
    bool saved;
};

class SaveQuestionTest : public SdiControllerTest,
                         public testing::WithParamInterface<CloseCase> {};

TEST_P(SaveQuestionTest, AnswerDecidesWhetherTheRunGoesOn) {
    const CloseCase& c = GetParam();
    MakeUntitledModified();
    // The answer must be queued before CanClose, which asks the question while it runs.
    sink.QueueAnswer(c.answer);
    if (c.saveChosen)
        dialogs.saveAnswer = dir.File("saved.DYR");
    doc.saveSucceeds = c.saveSucceeds;

    EXPECT_EQ(sdi.CanClose(), c.mayClose);
    ASSERT_EQ(sink.ids, (std::vector<unsigned>{ids::AskToSaveDoc}));
    EXPECT_EQ(sink.texts[0], "vu への変更を保存しますか？");
    // The log was cleared by MakeUntitledModified and stays empty after No, Cancel or a cancelled
    // dialog, so the empty check has to come before back().
    EXPECT_EQ(!doc.calls.empty() && doc.calls.back().starts_with("save "), c.saved);
}

// Closing is allowed after No, or after Yes when a path was chosen and the save succeeded.
// saveSucceeds has no effect in the rows where no save is reached. The last argument turns each
// row's name into the test name, so the names must differ and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestionTest,
    testing::Values(CloseCase{"YesSaved", Answer::Yes, true, true, true, true},
                    CloseCase{"YesDialogCancelled", Answer::Yes, false, true, false, false},
                    CloseCase{"YesSaveFailed", Answer::Yes, true, false, false, true},
                    CloseCase{"No", Answer::No, false, true, true, false},
                    CloseCase{"Cancel", Answer::Cancel, false, true, false, false}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(SdiControllerTest, UnmodifiedDiaryClosesWithoutQuestion) {
    ASSERT_TRUE(sdi.New());
    EXPECT_TRUE(sdi.CanClose());
    EXPECT_TRUE(sink.ids.empty());
}

// Cancel must leave the document untouched. It is then still modified, so the second New asks
// again, and No goes on without a save call.
TEST_F(SdiControllerTest, NewAsksFirstAndCancelKeepsTheDiary) {
    std::string path = OpenModified("a.DYR");
    sink.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(sdi.New());
    EXPECT_TRUE(doc.calls.empty());
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(sink.texts.at(0), "a.DYR への変更を保存しますか？");

    sink.QueueAnswer(Answer::No);
    EXPECT_TRUE(sdi.New());
    EXPECT_EQ(doc.calls, (Calls{"delete", "new"}));
}

TEST_F(SdiControllerTest, OpenAsksForAFileThenOpensIt) {
    std::string path = Diary("a.DYR");
    dialogs.openAnswer = path;
    EXPECT_TRUE(sdi.Open());
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].title, "開く");
    EXPECT_EQ(dialogs.openRequests[0].filters,
              (std::vector<std::string>{"百葉記 Files (*.dyr)", "すべてのﾌｧｲﾙ (*.*)"}));
    EXPECT_EQ(doc.calls, (Calls{"open " + path}));
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "a.DYR");
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(recent.Size(), 1u);
    EXPECT_EQ(recent[0], path);
}

// openAnswer is not set, so the dialog counts as cancelled. The file dialog comes before the save
// question, which is why nothing is asked although the diary is modified.
TEST_F(SdiControllerTest, OpenCancelledInTheDialogAsksNothing) {
    OpenModified("a.DYR");
    EXPECT_FALSE(sdi.Open());
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_TRUE(doc.calls.empty());
    EXPECT_TRUE(doc.IsModified());
}

// The old diary must be written before the new one is read into the same document, so the order of
// the two calls matters here.
TEST_F(SdiControllerTest, OpenAsksToSaveTheModifiedDiaryFirst) {
    std::string a = OpenModified("a.DYR");
    std::string b = Diary("b.DYR");
    sink.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(sdi.OpenPath(b));
    EXPECT_EQ(doc.calls, (Calls{"save " + a, "open " + b}));
}

// The diary was given up before the open failed, so there is nothing to go back to: the controller
// empties the document and starts an untitled one. OpenPath still returns false, and the recent
// list keeps a.DYR alone because the broken path is not added.
TEST_F(SdiControllerTest, FailedOpenOfAnEmptiedDocumentGivesANewUntitledDiary) {
    OpenModified("a.DYR");
    doc.emptiedBeforeFailing = true;
    sink.QueueAnswer(Answer::No);
    std::string broken = dir.File("broken.DYR");
    EXPECT_FALSE(sdi.OpenPath(broken));
    EXPECT_EQ(doc.calls, (Calls{"open " + broken, "delete", "new"}));
    EXPECT_EQ(doc.GetTitle(), "vu");
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(recent.Size(), 1u);
}

// Unlike the emptied case, the failing document does not touch its modified flag. The old contents
// are still there, so path, title and the unsaved state must all remain, even though the user
// answered No to saving.
TEST_F(SdiControllerTest, RefusedOpenKeepsThePreviousDiaryAndItsChanges) {
    std::string a = OpenModified("a.DYR");
    sink.QueueAnswer(Answer::No);
    EXPECT_FALSE(sdi.OpenPath(dir.File("refused.DYR")));
    EXPECT_EQ(doc.GetPathName(), a);
    EXPECT_EQ(doc.GetTitle(), "a.DYR");
    EXPECT_TRUE(doc.IsModified());
}

// No diary was open before, so the failure is not followed by the delete and new calls that a lost
// diary would bring.
TEST_F(SdiControllerTest, FailedFirstOpenLeavesNoDiary) {
    doc.emptiedBeforeFailing = true;
    std::string missing = dir.File("missing.DYR");
    EXPECT_FALSE(sdi.OpenPath(missing));
    EXPECT_EQ(doc.calls, (Calls{"open " + missing}));
}

TEST_F(SdiControllerTest, OpeningTheOpenDiaryAgainDoesNothing) {
    std::string a = OpenModified("a.DYR");
    // The path is spelled differently but names the same file. Comparing the plain strings would
    // miss that, and would ask about the changes and read the file again over them.
    EXPECT_TRUE(sdi.OpenPath(dir.Path().string() + "/./a.DYR"));
    EXPECT_TRUE(doc.calls.empty());
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SdiControllerTest, RelativePathIsOpenedAsAbsolute) {
    std::string a = Diary("a.DYR");
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // The current folder belongs to the whole process, so the result is kept and the folder put
    // back before anything is checked.
    bool opened = sdi.OpenPath("a.DYR");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(opened);
    EXPECT_EQ(doc.GetPathName(), a);
}

TEST_F(SdiControllerTest, SaveUsesTheCurrentPathWithoutDialog) {
    std::string a = OpenModified("a.DYR");
    EXPECT_TRUE(sdi.Save());
    EXPECT_EQ(doc.calls, (Calls{"save " + a}));
    EXPECT_TRUE(dialogs.saveRequests.empty());
}

// A read-only file is saved as, after saying why; save as replaces a
// read-only file only on the user's yes.
TEST_F(SdiControllerTest, ReadOnlyFileIsSavedAsAndReplacedOnlyOnYes) {
    std::string a = OpenModified("a.DYR");
    std::filesystem::permissions(a, std::filesystem::perms::owner_read);
    const std::string copy = dir.File("copy.DYR");
    // Permission bits do not hold back a superuser, so the steps run through AsOrdinaryUser and
    // hand their findings back as one bool.
    EXPECT_TRUE(test::AsOrdinaryUser(dir, [&] {
        dialogs.saveAnswer = a; // the same read-only file: No keeps it
        sink.QueueAnswer(Answer::No);
        // Save first tells why it cannot write, then shows the dialog, then asks about replacing.
        // The dialog proposes the full path of the open file here, where an untitled diary
        // proposes its title.
        const bool refused = !sdi.Save() && doc.calls.empty() &&
                             sink.ids == std::vector<unsigned>{ids::ReadOnlySaveAs,
                                                               ids::ReplaceReadOnly} &&
                             dialogs.saveRequests.at(0).proposedName == a;
        sink.QueueAnswer(Answer::Yes);
        const bool replaced = sdi.SaveAs() && doc.calls == Calls{"save " + a};
        doc.calls.clear();
        dialogs.saveAnswer = copy;
        // The fake writes nothing, so the file is still read-only on disk and Save turns into save
        // as once more. The copy does not exist yet, so no answer about replacing is queued.
        const bool savedAs = sdi.Save() && doc.calls == Calls{"save " + copy} &&
                             doc.GetPathName() == copy;
        return refused && replaced && savedAs;
    }));
}

// A document open for reading only is saved as and marked in the title.
TEST_F(SdiControllerTest, DocumentOpenForReadingIsMarkedAndSavedAs) {
    // The flag must be set before the open for the title to carry the mark. The file itself stays
    // writable; only the document says it is read-only.
    doc.readOnly = true;
    const std::string a = Diary("a.DYR");
    ASSERT_TRUE(sdi.OpenPath(a));
    EXPECT_EQ(doc.GetTitle(), "a.DYR (読み取り専用)");
    const std::string copy = dir.File("copy.DYR");
    dialogs.saveAnswer = copy;
    doc.calls.clear();
    EXPECT_TRUE(sdi.Save());
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::ReadOnlySaveAs});
    EXPECT_EQ(doc.calls, Calls{"save " + copy});
    // The successful save cleared the fake's readOnly flag, so the mark is gone from the new
    // title.
    EXPECT_EQ(doc.GetTitle(), "copy.DYR");
}

TEST_F(SdiControllerTest, FailedSaveKeepsPathTitleAndRecentFiles) {
    std::string a = OpenModified("a.DYR");
    doc.saveSucceeds = false;
    dialogs.saveAnswer = dir.File("other.DYR");
    EXPECT_FALSE(sdi.SaveAs());
    EXPECT_EQ(doc.GetPathName(), a);
    EXPECT_EQ(doc.GetTitle(), "a.DYR");
    // Only the first open counts; the path of the failed save is not added.
    EXPECT_EQ(recent.Size(), 1u);
    EXPECT_TRUE(doc.IsModified());
}

// Opening 1 to 5 leaves 5, 4, 3, 2, with 1 pushed out. Opening 3 again moves it to the front
// instead of adding it twice: 3, 5, 4, 2.
TEST_F(SdiControllerTest, RecentFilesHoldTheFourNewestOnce) {
    std::vector<std::string> paths;
    for (const char* name : {"1.DYR", "2.DYR", "3.DYR", "4.DYR", "5.DYR"}) {
        paths.push_back(Diary(name));
        ASSERT_TRUE(sdi.OpenPath(paths.back()));
    }
    ASSERT_EQ(recent.Size(), 4u);
    EXPECT_EQ(recent[0], paths[4]);
    EXPECT_EQ(recent[3], paths[1]);

    ASSERT_TRUE(sdi.OpenPath(paths[2]));
    ASSERT_EQ(recent.Size(), 4u);
    EXPECT_EQ(recent[0], paths[2]);
    EXPECT_EQ(recent[1], paths[4]);
    EXPECT_EQ(recent[2], paths[3]);
    EXPECT_EQ(recent[3], paths[1]);
}

TEST_F(SdiControllerTest, RecentFileCommandsOpenTheirEntry) {
    std::string a = Diary("a.DYR");
    std::string b = Diary("b.DYR");
    ASSERT_TRUE(sdi.OpenPath(a));
    ASSERT_TRUE(sdi.OpenPath(b));

    CommandState state;
    // The list is b, a, so offset 1 means a. Offset 2 has no entry: the command is still handled,
    // but reported as disabled.
    ASSERT_TRUE(sdi.OnUpdateCommand(cmd::RecentFile1 + 1, state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(sdi.OnUpdateCommand(cmd::RecentFile1 + 2, state));
    EXPECT_FALSE(state.enabled);

    EXPECT_TRUE(sdi.OnCommand(cmd::RecentFile1 + 1));
    EXPECT_EQ(doc.GetPathName(), a);
    EXPECT_EQ(recent[0], a);
}

TEST_F(SdiControllerTest, RecentEntryOfAVanishedFileIsDropped) {
    std::string a = Diary("a.DYR");
    std::string refused = dir.File("refused.DYR");
    test::WriteAll(refused, "x");
    recent.Add(refused);
    recent.Add(dir.File("gone.DYR"));
    ASSERT_TRUE(sdi.OpenPath(a));
    // a, gone, refused

    EXPECT_TRUE(sdi.OnCommand(cmd::RecentFile1 + 1));
    // The file of the second entry does not exist, so the entry is removed and refused moves up to
    // its place. OnCommand returns true because the command was handled, not because a file was
    // opened.
    ASSERT_EQ(recent.Size(), 2u);
    EXPECT_EQ(recent[1], refused);

    // This file exists but the document will not open it, so the entry stays and the open diary is
    // kept.
    EXPECT_TRUE(sdi.OnCommand(cmd::RecentFile1 + 1));
    EXPECT_EQ(recent.Size(), 2u);
    EXPECT_EQ(doc.GetPathName(), a);
}

TEST_F(SdiControllerTest, HandlesTheFileCommandsOnly) {
    CommandState state;
    for (unsigned id : {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs})
        EXPECT_TRUE(sdi.OnUpdateCommand(id, state)) << id;
    // False tells the caller that the command belongs to another handler.
    EXPECT_FALSE(sdi.OnUpdateCommand(cmd::SaveAndQuit, state));
    EXPECT_FALSE(sdi.OnCommand(cmd::AppExit));
}

} // namespace
