#include "platform/messages.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
std::shared_ptr<MessageSink>& currentSink() {
    static std::shared_ptr<MessageSink> sink;
    return sink;
}
}  // namespace

MessageAnswer defaultAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        break;
    }
    return MessageAnswer::Ok;
}

MessageAnswer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                          MessageButtons buttons) {
    if (auto& sink = currentSink()) return sink->show(Message{text, title, icon, buttons});
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return defaultAnswer(buttons);
}

std::shared_ptr<MessageSink> installMessageSink(std::shared_ptr<MessageSink> sink) {
    return std::exchange(currentSink(), std::move(sink));
}

MessageAnswer RecordingMessageSink::show(const Message& message) {
    messages.push_back(message);
    return hasPresetAnswer ? presetAnswer : defaultAnswer(message.buttons);
}

ScopedMessageRecorder::ScopedMessageRecorder()
    : sink_(std::make_shared<RecordingMessageSink>()), previous_(installMessageSink(sink_)) {}

ScopedMessageRecorder::~ScopedMessageRecorder() { installMessageSink(previous_); }

}  // namespace platform
