/*
 * Shows a message in a modal box and turns the button clicked into an Answer. Show takes a button
 * table from ButtonsOf, adds a button for each entry and pairs it with the entry's answer, then
 * looks up the clicked button among the pairs once the box closes.
 */
#include "qtframework/QtMessageSink.h"

#include "framework/StringIds.h"
#include "framework/StringTable.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <span>
#include <utility>
#include <vector>

namespace koyo {
namespace {

// Exclamation leaves the switch and shares the final return with values outside the enumeration,
// so every path yields an icon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        break;
    }
    return QMessageBox::Warning;
}

struct ButtonInfo {
    Answer answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

// The order within a table matters, as Show gives its first and last entries special roles. No
// table may be empty, because Show calls front() and back() on the buttons made from it.
constexpr ButtonInfo kOk[] = {{Answer::Ok, "OK", QMessageBox::AcceptRole}};
// Yes and No answer to Alt+Y and Alt+N as well; Escape cancels.
constexpr ButtonInfo kYesNo[] = {{Answer::Yes, "はい(&Y)", QMessageBox::YesRole},
                                 {Answer::No, "いいえ(&N)", QMessageBox::NoRole}};
constexpr ButtonInfo kYesNoCancel[] = {{Answer::Yes, "はい(&Y)", QMessageBox::YesRole},
                                       {Answer::No, "いいえ(&N)", QMessageBox::NoRole},
                                       {Answer::Cancel, "キャンセル", QMessageBox::RejectRole}};

// The span refers to tables of static storage, so it stays valid after the return.
std::span<const ButtonInfo> ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::YesNo:
        return kYesNo;
    case MessageButtons::YesNoCancel:
        return kYesNoCancel;
    case MessageButtons::Ok:
        break;
    }
    return kOk;
}

} // namespace

Answer QtMessageSink::Show(unsigned, const std::string& text, MessageButtons buttons,
                           MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(std::string(LoadString(ids::AppTitle))),
                    QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The box owns these buttons, so the pointers hold only while it lives.
    std::vector<std::pair<QPushButton*, Answer>> answers;
    for (const ButtonInfo& info : ButtonsOf(buttons))
        answers.emplace_back(box.addButton(QString::fromUtf8(info.text), info.role), info.answer);
    // The first button is the default; Escape and closing the box answer the
    // last one (OK, No or Cancel), never Yes.
    box.setDefaultButton(answers.front().first);
    box.setEscapeButton(answers.back().first);
    box.exec();
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    // Reached when the box ends without one of the listed buttons recorded as clicked.
    return answers.back().second;
}

void QtMessageSink::Beep() { QApplication::beep(); }

} // namespace koyo
