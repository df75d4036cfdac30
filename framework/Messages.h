#pragma once

#include <string>
#include <string_view>

namespace koyo {

enum class MessageIcon { Information, Exclamation, Question, Stop };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Where messages go: a message box in the application, standard error in the
// command-line tool, a recorder in the tests. Nothing else shows a message.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // id is the string id the text came from (0 when none); text is UTF-8.
    virtual Answer Show(unsigned id, const std::string& text, MessageButtons buttons,
                        MessageIcon icon) = 0;
    virtual void Beep() {}
};

// Replaces the sink; nullptr restores the default (standard error, answering
// "No" to questions). Returns the previous sink.
MessageSink* SetMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();

// The string of the id with "%1" replaced by arg, in an OK box.
void ShowMessage(unsigned id, std::string_view arg = {});
// An already formatted text in an OK box.
void ShowText(unsigned id, const std::string& text, MessageIcon icon = MessageIcon::Exclamation);
Answer AskYesNo(unsigned id, std::string_view arg = {}, std::string_view arg2 = {});
Answer AskYesNoCancel(unsigned id, std::string_view arg = {});
void Beep();

} // namespace koyo
