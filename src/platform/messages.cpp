#include "platform/messages.h"

#include <algorithm>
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
        case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
        case MessageButtons::Ok:
        case MessageButtons::OkCancel: break;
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

ScopedMessageRecorder::~ScopedMessageRecorder() {
    installMessageSink(previous_);
}

class WarningBatch::Collector : public MessageSink {
public:
    explicit Collector(std::shared_ptr<MessageSink> next) : next_(std::move(next)) {}

    MessageAnswer show(const Message& message) override {
        if (message.title != "警告" || message.buttons != MessageButtons::Ok) {
            if (next_) return next_->show(message);
            std::fprintf(stderr, "[%s] %s\n", message.title.c_str(), message.text.c_str());
            return defaultAnswer(message.buttons);
        }
        std::size_t start = 0;
        while (start <= message.text.size()) {
            std::size_t end = message.text.find('\n', start);
            if (end == std::string::npos) end = message.text.size();
            std::string line = message.text.substr(start, end - start);
            if (!line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end())
                lines.push_back(std::move(line));
            start = end + 1;
        }
        return MessageAnswer::Ok;
    }

    std::vector<std::string> lines;

private:
    std::shared_ptr<MessageSink> next_;
};

WarningBatch::WarningBatch() {
    previous_ = installMessageSink(nullptr);
    collector_ = std::make_shared<Collector>(previous_);
    installMessageSink(collector_);
}

WarningBatch::~WarningBatch() {
    installMessageSink(previous_);
    if (collector_->lines.empty()) return;
    std::string text;
    for (const std::string& line : collector_->lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    showMessage(text, "警告", MessageIcon::Warning);
}

class ErrorContext::Prefixer : public MessageSink {
public:
    Prefixer(std::string prefix, std::shared_ptr<MessageSink> next)
        : prefix_(std::move(prefix)), next_(std::move(next)) {}

    MessageAnswer show(const Message& message) override {
        Message shown = message;
        if (shown.icon == MessageIcon::Error) shown.text = prefix_ + shown.text;
        if (next_) return next_->show(shown);
        std::fprintf(stderr, "[%s] %s\n", shown.title.c_str(), shown.text.c_str());
        return defaultAnswer(shown.buttons);
    }

private:
    std::string prefix_;
    std::shared_ptr<MessageSink> next_;
};

ErrorContext::ErrorContext(std::string prefix) {
    previous_ = installMessageSink(nullptr);
    prefixer_ = std::make_shared<Prefixer>(std::move(prefix), previous_);
    installMessageSink(prefixer_);
}

ErrorContext::~ErrorContext() {
    installMessageSink(previous_);
}

}  // namespace platform
