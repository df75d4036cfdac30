/*
 * Holds the fixed tables of commands, menu items, keys and toolbar buttons, and joins them into
 * one catalogue. The command id ties the tables together: a menu item, key or button names an id,
 * and the entry for that id in kCommands adds the prompt and tool tip. The tables are compile-time
 * constants, except for the accelerator list, which MakeAccelerators builds at run time because
 * part of it is counted out from id ranges. KoyoCommands does the joining on its first call and
 * returns the same object afterwards.
 */
#include "app/CommandTable.h"

#include "document/DiaryCommands.h"

#include <string>
#include <vector>

namespace koyo {
namespace {

// An entry runs from its first id to its last, so a single command gives its id twice.
constexpr CommandInfo Command(unsigned id, std::string_view prompt, std::string_view toolTip) {
    return {id, id, prompt, toolTip};
}

// Sets the last field, which Command leaves out. The toolbar and status bar switches and the three
// year views use it, since these show a state as well as start an action.
constexpr CommandInfo CheckCommand(unsigned id, std::string_view prompt, std::string_view toolTip) {
    return {id, id, prompt, toolTip, true};
}

// Every id named in the menus, keys and toolbar below has an entry here, so a new one needs its
// line too. The recent files, the StampKey ids and the WordKey ids are entered as ranges in
// braces, which relies on their ids being consecutive.
constexpr CommandInfo kCommands[] = {
    Command(cmd::FileNew, "新規に日記ファイルを作成", "新規ﾌｧｲﾙ"),
    Command(cmd::FileOpen, "既存の日記ファイルを開く", "開く"),
    Command(cmd::FileSave, "作業中の日記ファイルを保存", "保存"),
    Command(cmd::FileSaveAs, "作業中の日記ファイルに名前を付けて保存", "名前をつけて保存"),
    Command(cmd::FilePrint, "表示中の日付、または期間内に書いた日を印刷", "印刷"),
    Command(cmd::ExportPdf, "表示中の日付、または期間内に書いた日を PDF ファイルに書き出す",
            "PDF に書き出し"),
    Command(cmd::Password, "作業中の日記ファイルにパスワードを設定、解除", "パスワード"),
    Command(cmd::BackupSettings, "日記ファイルのバックアップに関する設定", "バックアップ設定"),
    Command(cmd::ForcedBackup, "作業中の日記ファイル上書き保存し、同時にバックアップ先にもコピー",
            "強制バックアップ"),
    {cmd::RecentFile1, cmd::RecentFile4, "指定のﾌｧｲﾙを開く", ""},
    Command(cmd::SaveAndQuit, "日記ファイルを上書き保存して終了", "保存して終了"),
    Command(cmd::AppExit, "百葉記を終了し、変更があればファイルの保存を指示", "終了"),
    Command(cmd::EditUndo, "直前に行った動作を元に戻す", "元に戻す"),
    Command(cmd::EditCut, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存", "切り取り"),
    Command(cmd::EditCopy, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存", "ｺﾋﾟ-"),
    Command(cmd::EditPaste, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け", "貼り付け"),
    Command(cmd::EditFind, "指定した文字列の検索", "検索"),
    Command(cmd::Options, "", ""),
    Command(cmd::Jump, "指定の日付にジャンプ", "日付指定ｼﾞｬﾝﾌﾟ"),
    Command(cmd::GoToday, "本日にジャンプ", "本日へ"),
    Command(cmd::PrevDay, "前の日を表示", "前日へ"),
    Command(cmd::NextDay, "次の日を表示", "翌日へ"),
    Command(cmd::PrevWrittenDay, "前の記入日を表示", "前の記入日へ"),
    Command(cmd::NextWrittenDay, "次の記入日を表示", "次の記入日へ"),
    Command(cmd::NextYear, "未来の年へ", "来年へ"),
    Command(cmd::PrevYear, "過去の年へ", "去年へ"),
    CheckCommand(cmd::ViewToolbar, "ﾂｰﾙ ﾊﾞｰの表示/非表示", "ﾂｰﾙ ﾊﾞｰの表示/非表示"),
    CheckCommand(cmd::ViewStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示", "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"),
    Command(cmd::Anniversary, "記念日／今日はどんな日事典を表示", "記念日/本日事典"),
    Command(cmd::EntryList, "書きだし一覧を表示", "書きだし一覧"),
    Command(cmd::ChoosePerson, "年齢・生後日数に誰を表示するか選択", "年齢・生後日数対象者"),
    Command(cmd::AddPerson, "年齢・生後日数に表示する人を追加・編集", "年齢・生後日数追加"),
    CheckCommand(cmd::ThreeYears, "３年分を１画面に表示", "３年表示"),
    CheckCommand(cmd::TwoYears, "２年分を一画面に表示", "２年表示"),
    CheckCommand(cmd::OneYear, "１年分を１画面に表示", "１年表示"),
    Command(cmd::InsertStamp, "文中に日付や時刻を挿入", "日付時刻"),
    Command(cmd::InsertWord, "文中に短文を挿入", "短文挿入"),
    Command(cmd::StampSettings, "挿入する日付・時刻の表示形式を設定", "日付時刻設定"),
    Command(cmd::WordSettings, "挿入する短文の追加・変更", "短文の登録"),
    Command(cmd::AppAbout, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", "ﾊﾞｰｼﾞｮﾝ情報"),
    {cmd::StampKey1, cmd::StampKey3, "", ""},
    {cmd::WordKeyA, cmd::WordKeyZ, "", ""},
    Command(cmd::NextPane, "次のｳｨﾝﾄﾞｳに切り替える", "次ﾍﾟｰｼﾞ"),
    Command(cmd::PrevPane, "前のｳｨﾝﾄﾞｳに切り替える", "前ﾍﾟｰｼﾞ"),
    Command(cmd::NextPerson, "", ""),
    Command(cmd::AgeForm, "", ""),
};

// The text after the tab only shows the key; the key itself is listed in kSingleKeys. To move
// saving away from Ctrl+S, for example, both the FileSave item and its kSingleKeys line have to
// change. The letter after & is the item's mnemonic.
constexpr MenuItem Item(unsigned id, std::string_view text) {
    return {MenuItemKind::Command, id, text};
}

// A separator has no command, so its id is 0 and its text empty.
constexpr MenuItem Separator() { return {MenuItemKind::Separator, 0, {}}; }

// The recent files take one entry of their own kind, written in braces because Item makes plain
// commands. It carries the first id of the range that kCommands enters as RecentFile1 to
// RecentFile4.
constexpr MenuItem kFileMenu[] = {
    Item(cmd::FileNew, "新規作成(&N)\tCtrl+N"),
    Item(cmd::FileOpen, "開く(&O)...\tCtrl+O"),
    Item(cmd::FileSave, "上書き保存(&S)\tCtrl+S"),
    Item(cmd::FileSaveAs, "名前を付けて保存(&A)..."),
    Separator(),
    Item(cmd::FilePrint, "印刷(&R)...\tCtrl+P"),
    Item(cmd::ExportPdf, "PDF に書き出し(&D)..."),
    Separator(),
    Item(cmd::Password, "パスワード設定(&P)..."),
    Separator(),
    Item(cmd::BackupSettings, "バックアップ設定(&B)..."),
    Item(cmd::ForcedBackup, "強制バックアップ実行(&F)"),
    Separator(),
    {MenuItemKind::RecentFiles, cmd::RecentFile1, "最新のファイル"},
    Separator(),
    Item(cmd::SaveAndQuit, "保存して終了(&Q)\tCtrl+Q"),
    Item(cmd::AppExit, "百葉記の終了(&X)"),
};

// Undo, cut, copy and paste each have a second key in kSingleKeys that is not shown here, such as
// Shift+Del for cut.
constexpr MenuItem kEditMenu[] = {
    Item(cmd::EditUndo, "アンドゥ(&U)\tCtrl+Z"),
    Separator(),
    Item(cmd::EditCut, "切り取り(&T)\tCtrl+X"),
    Item(cmd::EditCopy, "コピー(&C)\tCtrl+C"),
    Item(cmd::EditPaste, "貼り付け(&P)\tCtrl+V"),
    Separator(),
    Item(cmd::EditFind, "検索(&F)...\tCtrl+F"),
    Separator(),
    Item(cmd::Options, "オプション(&O)...\tAlt+Enter"),
};

// Ctrl with left or right moves by one day, Alt with the same arrows moves between written days,
// and Ctrl+Up goes to the later year, not the earlier one.
constexpr MenuItem kNaviMenu[] = {
    Item(cmd::Jump, "ジャンプ(&J)...\tCtrl+J"),
    Separator(),
    Item(cmd::GoToday, "本日へ(&T)\tCtrl+T"),
    Separator(),
    Item(cmd::PrevDay, "前の日へ(&P)\tCtrl+LEFT"),
    Item(cmd::NextDay, "次の日へ(&N)\tCtrl+RIGHT"),
    Item(cmd::PrevWrittenDay, "前の記入日へ(&Y)\tAlt+LEFT"),
    Item(cmd::NextWrittenDay, "次の記入日へ(&A)\tAlt+RIGHT"),
    Separator(),
    Item(cmd::NextYear, "未来の年へ(&F)\tCtrl+UP"),
    Item(cmd::PrevYear, "過去の年へ(&O)\tCtrl+DOWN"),
};

// The two bars and the three year views are the items here that kCommands enters with
// CheckCommand.
constexpr MenuItem kViewMenu[] = {
    Item(cmd::ViewToolbar, "ツールバー(&T)"),
    Item(cmd::ViewStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
    Separator(),
    Item(cmd::Anniversary, "記念日と事典(&A)..."),
    Item(cmd::EntryList, "書きだし一覧(&L)..."),
    Separator(),
    Item(cmd::ChoosePerson, "年齢表示対象の選択(&B)...\tCtrl+B"),
    Item(cmd::AddPerson, "年齢表示対象の追加(&E)..."),
    Separator(),
    Item(cmd::ThreeYears, "３年画面表示(&3)"),
    Item(cmd::TwoYears, "２年画面表示(&2)"),
    Item(cmd::OneYear, "１年画面表示(&1)"),
};

// The StampKey and WordKey ids are in no menu; they are reached by the keys counted out in
// MakeAccelerators.
constexpr MenuItem kInsertMenu[] = {
    Item(cmd::InsertStamp, "日付・時刻を挿入(&D)...\tCtrl+D"),
    Item(cmd::InsertWord, "短文を挿入(&W)...\tCtrl+W"),
    Separator(),
    Item(cmd::StampSettings, "日付・時刻の設定(&D)..."),
    Item(cmd::WordSettings, "短文の登録(&A)..."),
};

constexpr MenuItem kHelpMenu[] = {
    Item(cmd::AppAbout, "バージョン情報(&A)..."),
};

// A menu array takes part only through its entry here, because KoyoCommands passes on this table
// and not the arrays themselves.
constexpr MenuInfo kMainMenu[] = {
    {"ﾌｧｲﾙ(&F)", kFileMenu}, {"編集(&E)", kEditMenu},   {"ナビ(&N)", kNaviMenu},
    {"表示(&V)", kViewMenu}, {"挿入(&I)", kInsertMenu}, {"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};

// One key and its command. An id may appear under several keys, as EditCopy does under Ctrl+C and
// Ctrl+Ins, but a key is listed once.
struct SingleKey {
    std::string_view keys;
    unsigned id;
};

// Besides these: Alt+1 to Alt+3 and Ctrl+Alt+A to Ctrl+Alt+Z, made in
// AcceleratorTable. Enter is both the main and the keypad key.
constexpr SingleKey kSingleKeys[] = {
    {"Ctrl+B", cmd::ChoosePerson},
    {"Ctrl+C", cmd::EditCopy},
    {"Ctrl+Ins", cmd::EditCopy},
    {"Ctrl+D", cmd::InsertStamp},
    {"Ctrl+F", cmd::EditFind},
    {"Ctrl+J", cmd::Jump},
    {"Ctrl+N", cmd::FileNew},
    {"Ctrl+O", cmd::FileOpen},
    {"Ctrl+P", cmd::FilePrint},
    {"Ctrl+Q", cmd::SaveAndQuit},
    {"Ctrl+S", cmd::FileSave},
    {"Ctrl+T", cmd::GoToday},
    {"Ctrl+V", cmd::EditPaste},
    {"Shift+Ins", cmd::EditPaste},
    {"Ctrl+W", cmd::InsertWord},
    {"Ctrl+X", cmd::EditCut},
    {"Shift+Del", cmd::EditCut},
    {"Ctrl+Z", cmd::EditUndo},
    {"Alt+Backspace", cmd::EditUndo},
    {"Ctrl+Left", cmd::PrevDay},
    {"Ctrl+Right", cmd::NextDay},
    {"Ctrl+Up", cmd::NextYear},
    {"Ctrl+Down", cmd::PrevYear},
    {"Alt+Left", cmd::PrevWrittenDay},
    {"Alt+Right", cmd::NextWrittenDay},
    {"Alt+Return", cmd::Options},
    {"Alt+Enter", cmd::Options},
    {"F6", cmd::NextPane},
    {"Shift+F6", cmd::PrevPane},
};

// The entries with id 0 and no name stand between groups of buttons.
constexpr ToolButton kToolBar[] = {
    {cmd::FileOpen, "open"},
    {cmd::FileSave, "save"},
    {cmd::SaveAndQuit, "save-exit"},
    {0, {}},
    {cmd::EditCut, "cut"},
    {cmd::EditCopy, "copy"},
    {cmd::EditPaste, "paste"},
    {0, {}},
    {cmd::Anniversary, "anniversary"},
    {cmd::EntryList, "list"},
    {cmd::EditFind, "find"},
    {0, {}},
    {cmd::PrevDay, "prev-day"},
    {cmd::GoToday, "today"},
    {cmd::NextDay, "next-day"},
    {0, {}},
    {cmd::NextYear, "next-year"},
    {cmd::PrevYear, "prev-year"},
    {0, {}},
    {cmd::ThreeYears, "three-years"},
    {cmd::TwoYears, "two-years"},
    {cmd::OneYear, "one-year"},
};

// Puts the two counted ranges first and the single keys after them, all in one list.
std::vector<Accelerator> MakeAccelerators() {
    std::vector<Accelerator> keys;
    // The last id belongs to the range, hence <=. With n = 0 this gives Alt+1 for StampKey1, and
    // with n = 2 Alt+3 for StampKey3. The subtraction is unsigned, so the last id must not be
    // below the first.
    for (unsigned n = 0; n <= cmd::StampKey3 - cmd::StampKey1; ++n)
        keys.push_back({"Alt+" + std::to_string(n + 1), cmd::StampKey1 + n});
    // Counts letters along with ids: n = 0 is A and n = 25 is Z. The prefix is made a std::string
    // first, because adding a char to a bare literal would move a pointer instead of appending.
    for (unsigned n = 0; n <= cmd::WordKeyZ - cmd::WordKeyA; ++n)
        keys.push_back({std::string("Ctrl+Alt+") + static_cast<char>('A' + n), cmd::WordKeyA + n});
    for (const SingleKey& key : kSingleKeys)
        keys.push_back({std::string(key.keys), key.id});
    return keys;
}

} // namespace

const CommandCatalogue& KoyoCommands() {
    // The keys are made before the catalogue that takes them and, being static too, are destroyed
    // after it. Initialisation of local statics runs once, even when threads make the first call
    // together.
    static const std::vector<Accelerator> accelerators = MakeAccelerators();
    static const CommandCatalogue catalogue{kCommands, kMainMenu, accelerators, kToolBar};
    return catalogue;
}

} // namespace koyo
