/*
 * Finds message texts by number and fills in their arguments. LoadString searches the framework's
 * array first and the application's span second; FormatString hands the result to ReplaceArgs,
 * which builds a new string. Both searches are binary, so both tables must be sorted by id.
 */
#include "framework/StringTable.h"

#include "framework/StringIds.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace koyo {
namespace {

// The framework's own texts, sorted by id, so a lookup is a binary search.
constexpr StringEntry kFrameworkTable[] = {
    {ids::IdleMessage, "ﾚﾃﾞｨ"},
    {ids::UntitledFile, "無題のﾌｧｲﾙ"},
    {ids::FailedToOpenDoc, "ﾄﾞｷｭﾒﾝﾄのｵｰﾌﾟﾝに失敗しました。"},
    {ids::FailedToSaveDoc, "ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。"},
    {ids::AskToSaveDoc, "%1 への変更を保存しますか？"},
    {ids::ParseInt, "整数を入力してください。"},
    {ids::ParseIntRange, "%1 から %2 迄の整数を入力してください。"},
    {ids::ParseStringSize, "%1 文字以内で入力してください。"},
    {ids::ParseUnsigned, "正の整数を入力してください。"},
    {ids::FailedToRead, "%1 の読み込み中に予期しないｴﾗｰが発生しました。"},
    {ids::FailedToWrite, "%1 の書き込み中に予期しないｴﾗｰが発生しました。"},
    {ids::FileErrorMessage(FileCause::None), "ｴﾗｰはありません。"},
    {ids::FileErrorMessage(FileCause::Generic), "%1 へのｱｸｾｽ中に予期しないｴﾗｰが発生しました。"},
    {ids::FileErrorMessage(FileCause::FileNotFound), "%1 が見つかりません。"},
    {ids::FileErrorMessage(FileCause::BadPath), "%1 は無効なﾊﾟｽです。"},
    {ids::FileErrorMessage(FileCause::TooManyOpenFiles), "開いているﾌｧｲﾙが多すぎるため %1 を開けませんでした。"},
    {ids::FileErrorMessage(FileCause::AccessDenied), "%1 へのｱｸｾｽは拒否されました。"},
    {ids::FileErrorMessage(FileCause::InvalidFile), "%1 へ無効なﾌｧｲﾙ ﾊﾝﾄﾞﾙが関連付けられています。"},
    {ids::FileErrorMessage(FileCause::RemoveCurrentDir), "ｶﾚﾝﾄ ﾃﾞｨﾚｸﾄﾘ %1 は削除できません。"},
    {ids::FileErrorMessage(FileCause::DirectoryFull), "%1 を作成できません。そのﾃﾞｨﾚｸﾄﾘはいっぱいです。 "},
    {ids::FileErrorMessage(FileCause::BadSeek), "%1 のｼｰｸに失敗しました"},
    {ids::FileErrorMessage(FileCause::HardIO), "%1 へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが報告されました。"},
    {ids::FileErrorMessage(FileCause::SharingViolation), "%1 へのｱｸｾｽ中に共有違反が発生しました。"},
    {ids::FileErrorMessage(FileCause::LockViolation), "%1 へのｱｸｾｽ中にﾛｯｷﾝｸﾞ違反が発生しました。"},
    {ids::FileErrorMessage(FileCause::DiskFull), "%1 へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。"},
    {ids::FileErrorMessage(FileCause::EndOfFile), "%1 のﾌｧｲﾙの終わりです。"},
    {ids::FileErrorMessage(FileCause::NotRegularFile),
     "%1 は通常のファイルではない（フォルダー、パイプ、デバイスなど）ため、開けません。"},
    {ids::ReadOnlyTitle, "%1 (読み取り専用)"},
    {ids::ReadOnlySaveAs, "%1 は読み取り専用のため、上書きできません。\n別の名前で保存してください。"},
    {ids::ReplaceReadOnly, "%1 は読み取り専用です。\n置き換えてもよろしいですか？"},
};

// Compares ids alone, so a probe entry with an empty text can be searched for.
constexpr bool ById(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

// An entry added out of order stops the build. Equal neighbours would pass, and the lookup would
// then find the first of them.
static_assert(std::is_sorted(std::begin(kFrameworkTable), std::end(kFrameworkTable), ById));

std::string_view Find(std::span<const StringEntry> table, unsigned id) {
    auto it = std::lower_bound(table.begin(), table.end(), StringEntry{id, {}}, ById);
    // The search stops at the first id not below the one wanted, so the id is compared again:
    // 57346 lands on the entry 61440 and gives an empty text.
    return it == table.end() || it->id != id ? std::string_view() : it->text;
}

} // namespace

std::string_view LoadString(unsigned id) {
    std::string_view text = Find(kFrameworkTable, id);
    // An empty text counts as not found. AppTitle (57344) has no entry in the framework's table,
    // so it comes from the application's.
    return text.empty() ? Find(ApplicationStrings(), id) : text;
}

// Goes over the text once and never scans what it inserts, so a file name containing "%2" stays as
// it is. Bytewise search is enough, because in UTF-8 no byte of a multibyte character equals '%'.
std::string ReplaceArgs(std::string_view text, std::string_view arg1, std::string_view arg2) {
    std::string out;
    out.reserve(text.size() + arg1.size() + arg2.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length check comes before the next byte is read, so a '%' at the end is copied as it
        // stands, as is "%3". "%10" becomes the first argument followed by "0".
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormatString(unsigned id, std::string_view arg1, std::string_view arg2) {
    return ReplaceArgs(LoadString(id), arg1, arg2);
}

} // namespace koyo
