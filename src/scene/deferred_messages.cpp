/*
 * Swaps a collecting message sink in for the object's lifetime, then restores the earlier one and
 * replays what was held.
 */
#include "scene/deferred_messages.h"

#include <algorithm>

class DeferredMessages::Collector : public platform::MessageSink {
public:
    platform::MessageAnswer show(const platform::Message& message) override {
        // The same text with another icon or button set counts as distinct.
        const bool seen = std::any_of(held.begin(), held.end(), [&](const platform::Message& m) {
            return m.text == message.text && m.title == message.title && m.icon == message.icon &&
                   m.buttons == message.buttons;
        });
        if (!seen) held.push_back(message);
        return platform::defaultAnswer(message.buttons);
    }
    std::vector<platform::Message> held;
};

// Relies on collector_ being declared before previous_, whose initializer installs it.
DeferredMessages::DeferredMessages()
    : collector_(std::make_shared<Collector>()), previous_(platform::installMessageSink(collector_)) {}

DeferredMessages::~DeferredMessages() {
    // Must precede the replay, or the messages would go back to the collector.
    platform::installMessageSink(previous_);
    for (const platform::Message& m : collector_->held) {
        platform::showMessage(m.text, m.title, m.icon, m.buttons);
    }
}
