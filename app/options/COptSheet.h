#pragma once

#include "qtframework/PropertySheet.h"

#include <functional>

namespace koyo {

class COptionData;
class PropertyPage;

// The options sheet "百葉記 オプション設定" with its seven pages, in tab order
// 文字設定, ﾊﾞｯｸｱｯﾌﾟ, 電光掲示, 誕生日, 休日設定, 短文登録, 日時挿入 (the page
// indexes the commands open it at). The pages write straight into the working
// copy and add the bits of what they changed to the change set; Apply and OK
// hand copy and change set to the application.
class COptSheet : public PropertySheet {
    Q_OBJECT

public:
    // Takes over the change set and the edited copy; the application's
    // ApplyOptions.
    using ApplyFn = std::function<void(unsigned changes, const COptionData& edited)>;

    enum PageIndex { TextIO, Backup, Ticker, Birth, Holiday, Word, Time, PageTotal };

    COptSheet(QWidget* parent, int startPage, COptionData& edited, ApplyFn apply);

    COptionData& Data() const { return m_data; }
    unsigned Changes() const { return m_changes; }
    void AddChange(unsigned bits) { m_changes |= bits; }

    // Refuses scheduled backups without a folder before the pages apply.
    void accept() override;

protected:
    // With changes: the check, the pages' apply, ApplyOptions; then the
    // change set is empty and the cancel button reads "閉じる".
    void OnApplyNow() override;

private:
    bool CheckBeforeApply();

    COptionData& m_data;
    ApplyFn m_apply;
    unsigned m_changes = 0;
};

} // namespace koyo
