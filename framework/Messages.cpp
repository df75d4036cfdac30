#include "framework/Messages.h"

#include "framework/StringTable.h"

#include <cstdio>

namespace koyo {
namespace {

class StandardErrorSink : public MessageSink {
public:
    Answer Show(unsigned, const std::string& text, MessageButtons buttons, MessageIcon) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
    }
};

StandardErrorSink g_defaultSink;
MessageSink* g_sink = &g_defaultSink;

} // namespace

MessageSink* SetMessageSink(MessageSink* sink) {
    MessageSink* previous = g_sink;
    g_sink = sink ? sink : &g_defaultSink;
    return previous;
}

MessageSink& CurrentMessageSink() { return *g_sink; }

void ShowMessage(unsigned id, std::string_view arg) {
    g_sink->Show(id, FormatString(id, arg), MessageButtons::Ok, MessageIcon::Exclamation);
}

void ShowText(unsigned id, const std::string& text, MessageIcon icon) {
    g_sink->Show(id, text, MessageButtons::Ok, icon);
}

Answer AskYesNo(unsigned id, std::string_view arg) {
    return g_sink->Show(id, FormatString(id, arg), MessageButtons::YesNo, MessageIcon::Question);
}

Answer AskYesNoCancel(unsigned id, std::string_view arg) {
    return g_sink->Show(id, FormatString(id, arg), MessageButtons::YesNoCancel,
                        MessageIcon::Exclamation);
}

void Beep() { g_sink->Beep(); }

} // namespace koyo
