#pragma once
// Holds back the message boxes raised while display lists are recorded. A box is modal: shown
// in the middle of a recording it would run the event loop with a list open, and a failing formula
// would show the same box once per pass and frame. While an object of this class lives, messages
// are collected (answered with the box's default button); when it ends, each distinct message is
// shown once, in the order first raised.

#include <memory>
#include <vector>

#include "platform/messages.h"

class DeferredMessages {
public:
    DeferredMessages();
    ~DeferredMessages();
    DeferredMessages(const DeferredMessages&) = delete;
    DeferredMessages& operator=(const DeferredMessages&) = delete;

private:
    class Collector;
    std::shared_ptr<Collector> collector_;
    std::shared_ptr<platform::MessageSink> previous_;
};
