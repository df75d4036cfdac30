/*
 * Holds the wording of the diary's messages as a table built at compile time, and hands it out as
 * a read-only span. Each row pairs an id with its text; neither the search for an id nor the
 * filling in of %1 and %2 happens here. A row's place follows from its id's number, not from its
 * subject, which is why Today stands between the option file and encyclopedia messages.
 */
#include "framework/StringTable.h"
#include "store/DiaryStrings.h"

#include <algorithm>
#include <iterator>

namespace koyo {
namespace {

// The diary's texts, sorted by id, so a lookup is a binary search.
constexpr StringEntry kDiaryTable[] = {
    {ids::AppTitle, "百葉記 KOYO"},
    {ids::FileFull, "日記ファイルの上限を超えました。これ以上書き込むことができません。"},
    {ids::BadDate, "指定した日付 %1 は間違っています。"},
    {ids::NotKoyoFile, "%1 は百葉記KOYOのファイルではありません。"},
    {ids::BadPassword, "パスワードは４文字以上、１６文字以内の半角の英数字か記号です。"},
    {ids::WrongPassword, "パスワードが違います。"},
    {ids::PasswordThreeTimes, "３回間違えたのでファイルを開くことはできません。パスワードをもう一度確認してください。"},
    {ids::OldAnnivAsDiary, "%1 は古い形式の記念日または今日はどんな日事典ファイルです。\n日記ファイルとして読み込むことはできません。"},
    {ids::AnnivAsDiary, "%1 は記念日または今日はどんな日事典ファイルです。\n日記ファイルとして読み込むことはできません。"},
    {ids::DiaryAsAnniv, "%1 は日記ファイルです。\n記念日または今日はどんな日事典として読み込むことはできません。"},
    {ids::BrokenFile, "ファイル %1 は正常に読み出せません。壊れている可能性があります。"},
    {ids::NameRequired, "名前を省略することはできません。入力してください。"},
    {ids::OptionFileMissing, "以下のオプション設定ファイルがみつまりません。\n<%1>"},
    {ids::OptionFileCannotOpen, "以下のオプション設定ファイルが開けません。\n<%1>"},
    {ids::OptionFileBroken, "以下のオプション設定ファイルが壊れています。\n<%1>"},
    {ids::Today, "今日"},
    {ids::EncyclopediaMissing, "今日はどんな日事典ファイルが見つかりません。\nインストールに問題があるかもしれません。\nファイル名<%1>"},
    {ids::SearchYearRange, "範囲に指定できるのは、１９００年から３０００年までです。"},
    {ids::SearchYearOrder, "範囲の開始は終了よりも小さくなくてはいけません。"},
    {ids::SearchKeyRequired, "検索キーとなる単語を入力してください。"},
    {ids::EquinoxFixed, "春分の日、秋分の日は特別な計算をしているので、変更できません。"},
    {ids::Birthday, "誕生日"},
    {ids::BackupFolderNotReady, "ドライブの準備ができていないか、フォルダが見つかりません。\n書き込み許可もチェックしてください。"},
    {ids::BackupDiskFull, "ディスクの空き容量が不足しています。%1KB以上の空きが必要です。\n交換可能なメディアなら空き容量の多いものと交換してください。\n固定ディスクなら、空き容量を増やすか、別のドライブを指定しなおしてください。"},
    {ids::BackupFolderReadOnly, "指定ドライブは書き込みができません。書き込みが禁止されている可能性があります。"},
    {ids::BackupDriveRequired, "バックアップ先ドライブを入力してください。"},
    {ids::ExitWithoutSave, "ファイルの保存またはバックアップが終了しませんでしたが、\n百葉記を終了しますか？"},
    {ids::BackupMismatch, "バックアップ %1 を読み直して日記と比べたところ、内容が一致しませんでした。\nこのバックアップは使わないでください。"},
    {ids::PrintRangeReversed, "終了日が開始日より前になっています。"},
    {ids::NothingToPrint, "この期間に書いた日はありません。"},
    {ids::PdfNotWritten, "%1 に PDF を書き出せませんでした。"},
    {ids::RecoverWorkCopy, "%1 には、前回百葉記が正しく終了しなかったために保存されていない内容が残っています。\nその内容を元に戻して保存しますか？\n「いいえ」を選ぶと、残っていた内容は捨てられます。"},
    {ids::PasswordMismatch, "確認のパスワードが一致しません。もう一度入力してください。"},
    {ids::PasswordNotSet, "パスワードを設定できませんでした。メモリが足りない可能性があります。"},
    {ids::EntryTooLong, "1 日に書けるのは 33440 バイトまでです。入りきらないので入れませんでした。"},
    {ids::AlreadyRunning, "百葉記はすでに動いていますが、応答がないため前に出せませんでした。"},
    {ids::DeleteHoliday, "<%1>を削除してもいいですか？"},
    {ids::DeleteHolidaySeries, "<%1>（%2）を削除してもいいですか？"},
    {ids::DeletePerson, "<%1>さんを削除してもいいですか？"},
    {ids::DeleteSentence, "「%1」\nを削除してもいいですか？"},
    {ids::SentenceKeyRequired, "キーを選んでください"},
    {ids::SentenceRequired, "短文を入力してください"},
    {ids::QuitAtStart, "百葉記を終了します。"},
    {ids::AboutTitle, "バージョン情報"},
    {ids::AboutText, "<p><b>百葉記 KOYO</b>　バージョン %1</p>"
                     "<p>同じ月日の３年分を一度に見られる日記です。</p>"
                     "<p>日記は、あなたのコンピュータの中だけに保存されます。</p>"},
    {ids::UntitledDiary, "名称未設定"},
    {ids::PrintModuleMissing, "印刷に使う部品を読み込めないため、印刷できません。百葉記をインストールし直してください。\n%1"},
};

// A row put in the wrong place stops the build here, instead of making a binary search miss texts
// that are in the table. For example, PasswordMismatch (61910) has to come after RecoverWorkCopy
// (61904) and before PasswordNotSet (61911). Equal ids pass this test, since neither is less than
// the other, so a new id must be compared with its neighbours by hand.
static_assert(std::is_sorted(std::begin(kDiaryTable), std::end(kDiaryTable),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));

} // namespace

// The span points into the constant table, which lasts as long as the program, so it can be kept
// without copying the rows.
std::span<const StringEntry> ApplicationStrings() { return kDiaryTable; }

} // namespace koyo
