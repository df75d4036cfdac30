/*
 * Sends messages, questions and beeps to one replaceable sink. The helpers build the text from a
 * string id and choose buttons and icon; they fetch the sink on every call, so a replacement takes
 * effect with the next message.
 */
#include "framework/Messages.h"

#include "base/Seam.h"
#include "framework/StringTable.h"

#include <cstdio>

namespace koyo {
namespace {

class StandardErrorSink : public MessageSink {
public:
    Answer Show(unsigned, const std::string& text, MessageButtons buttons, MessageIcon) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        // Nobody can be asked here, so both kinds of question get No. SdiController::CanClose, for
        // one, then lets the document go without saving it.
        return buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
    }
};

using SinkSeam = Seam<MessageSink, StandardErrorSink>;

} // namespace

MessageSink* SetMessageSink(MessageSink* sink) { return SinkSeam::Set(sink); }

MessageSink& CurrentMessageSink() { return SinkSeam::Current(); }

void ShowMessage(unsigned id, std::string_view arg) {
    CurrentMessageSink().Show(id, FormatString(id, arg), MessageButtons::Ok, MessageIcon::Exclamation);
}

void ShowText(unsigned id, const std::string& text, MessageIcon icon) {
    // The text goes out as it is, and the id only tells the sink where it came from.
    CurrentMessageSink().Show(id, text, MessageButtons::Ok, icon);
}

Answer AskYesNo(unsigned id, std::string_view arg, std::string_view arg2) {
    return CurrentMessageSink().Show(id, FormatString(id, arg, arg2), MessageButtons::YesNo,
                                     MessageIcon::Question);
}

Answer AskYesNoCancel(unsigned id, std::string_view arg) {
    return CurrentMessageSink().Show(id, FormatString(id, arg), MessageButtons::YesNoCancel,
                        MessageIcon::Exclamation);
}

void Beep() { CurrentMessageSink().Beep(); }

} // namespace koyo
