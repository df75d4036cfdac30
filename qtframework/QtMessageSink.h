#pragma once

#include "framework/Messages.h"

namespace koyo {

// Shows messages and questions in message boxes over the active window,
// titled with the application title, with Japanese button texts.
class QtMessageSink : public MessageSink {
public:
    Answer Show(unsigned id, const std::string& text, MessageButtons buttons,
                MessageIcon icon) override;
    void Beep() override;
};

} // namespace koyo
