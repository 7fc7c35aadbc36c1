#pragma once
// Message boxes as the core sees them. Nothing below the windows shows a dialog itself: it calls
// showMessage, and the application installs the implementation that really shows a box (tests
// install a recording one). Without an installed implementation, messages go to standard error
// and the default answer is returned.

#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class MessageIcon { None, Error, Warning, Question, Information };

/// The buttons a box offers; the answer is the button pressed.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
    std::string text;   ///< UTF-8
    std::string title;  ///< UTF-8
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer show(const Message& message) = 0;
};

/// Shows a message through the installed sink and returns the button pressed.
MessageAnswer showMessage(const std::string& text, const std::string& title,
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok);

/// Installs the sink used by showMessage (nullptr restores the standard-error fallback).
/// Returns the sink that was installed before.
std::shared_ptr<MessageSink> installMessageSink(std::shared_ptr<MessageSink> sink);

/// The answer a box gives when nobody can press a button: the first button.
MessageAnswer defaultAnswer(MessageButtons buttons);

/// A sink that records every message and answers with a preset answer (or the default one).
class RecordingMessageSink : public MessageSink {
public:
    MessageAnswer show(const Message& message) override;
    std::vector<Message> messages;
    bool hasPresetAnswer = false;
    MessageAnswer presetAnswer = MessageAnswer::Ok;
};

/// Installs a RecordingMessageSink for the lifetime of the object, then restores the previous sink.
class ScopedMessageRecorder {
public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

    const std::vector<Message>& messages() const { return sink_->messages; }
    void clear() { sink_->messages.clear(); }
    void answerWith(MessageAnswer answer) {
        sink_->hasPresetAnswer = true;
        sink_->presetAnswer = answer;
    }

private:
    std::shared_ptr<RecordingMessageSink> sink_;
    std::shared_ptr<MessageSink> previous_;
};

/// Gathers the warnings (title "警告", an OK button only) shown while it lives, such as the count
/// corrections of every graph of a document being read, and shows their distinct lines together
/// in one warning box when it ends; every other message is shown at once.
class WarningBatch {
public:
    WarningBatch();
    ~WarningBatch();
    WarningBatch(const WarningBatch&) = delete;
    WarningBatch& operator=(const WarningBatch&) = delete;

private:
    class Collector;
    std::shared_ptr<Collector> collector_;
    std::shared_ptr<MessageSink> previous_;
};

/// Names what an error belongs to: while it lives, every message with the error icon (a formula
/// that does not compile, an evaluation fault) is shown with `prefix` in front of its text, such as
/// the document and graph being read ("bad.orv，二维曲线  y=x^3+："). Other messages pass unchanged.
class ErrorContext {
public:
    explicit ErrorContext(std::string prefix);
    ~ErrorContext();
    ErrorContext(const ErrorContext&) = delete;
    ErrorContext& operator=(const ErrorContext&) = delete;

private:
    class Prefixer;
    std::shared_ptr<Prefixer> prefixer_;
    std::shared_ptr<MessageSink> previous_;
};

}  // namespace platform
