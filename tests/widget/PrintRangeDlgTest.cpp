/*
 * Checks the print range dialog opened on 20 December 2026: the request it gives when untouched,
 * and its answer to a reversed range. Controls are found by object name, and outcomes are read
 * from the request, the dialog's result and the recorded message ids.
 */
#include "app/PrintRangeDlg.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QRadioButton>

namespace koyo {
namespace {

class PrintRangeDlgTest : public testing::Test {
protected:
    template <typename T>
    T* Child(const char* name) {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }

    test::RecordingSink sink;
    PrintRangeDlg dialog{DiaryDate{2026, 12, 20}};
};

TEST_F(PrintRangeDlgTest, ThePageShownIsTheDefaultAndTheRangeEndsOnIt) {
    EXPECT_TRUE(Child<QRadioButton>("page")->isChecked());
    EXPECT_FALSE(Child<QDateEdit>("from")->isEnabled());
    const PrintRequest request = dialog.Request();
    EXPECT_TRUE(request.wholePage);
    EXPECT_EQ(request.from, (DiaryDate{2026, 12, 1}));
    EXPECT_EQ(request.to, (DiaryDate{2026, 12, 20}));
}

TEST_F(PrintRangeDlgTest, ARangeThatEndsBeforeItStartsIsRefused) {
    dialog.show();
    Child<QRadioButton>("range")->setChecked(true);
    EXPECT_TRUE(Child<QDateEdit>("from")->isEnabled());
    // One day after the untouched end date of the 20th, the smallest reversal there is.
    Child<QDateEdit>("from")->setDate(QDate(2026, 12, 21));
    dialog.accept();
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::PrintRangeReversed});
    EXPECT_TRUE(dialog.isVisible());
    // Whole dates are compared: 3 January 2027 is later than 21 December 2026 although its day and
    // month are smaller.
    Child<QDateEdit>("to")->setDate(QDate(2027, 1, 3));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Request().wholePage);
    EXPECT_EQ(dialog.Request().to, (DiaryDate{2027, 1, 3}));
}

} // namespace
} // namespace koyo
