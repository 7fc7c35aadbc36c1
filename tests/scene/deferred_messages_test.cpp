/*
 * Checks that messages raised while a DeferredMessages object lives are answered at once but reach
 * the recorder only when that object is destroyed. The recorder is created first and outlives the
 * inner scope, so it is there to receive them.
 */
#include "scene/deferred_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(DeferredMessages, HeldUntilTheEndThenShownOnceEachInOrder) {
    platform::ScopedMessageRecorder shown;
    {
        DeferredMessages deferred;
        EXPECT_EQ(platform::showMessage("表达式非法。", "错误", platform::MessageIcon::Error),
                  platform::MessageAnswer::Ok);
        EXPECT_EQ(platform::showMessage("save?", "注意", platform::MessageIcon::Question,
                                        platform::MessageButtons::YesNo),
                  platform::MessageAnswer::Yes);
        platform::showMessage("表达式非法。", "错误", platform::MessageIcon::Error);  // once per pass
        EXPECT_TRUE(shown.messages().empty());
    }
    // Three calls leave two messages: the repeated error matches the first in text and title, so
    // it is dropped and the first keeps its place.
    ASSERT_EQ(shown.messages().size(), 2u);
    EXPECT_EQ(shown.messages()[0].text, "表达式非法。");
    EXPECT_EQ(shown.messages()[1].text, "save?");
    // The sink in place before is back.
    platform::showMessage("after", "注意");
    EXPECT_EQ(shown.messages().size(), 3u);
}

TEST(DeferredMessages, SameTextWithAnotherTitleIsAnotherMessage) {
    platform::ScopedMessageRecorder shown;
    {
        DeferredMessages deferred;
        platform::showMessage("x", "错误");
        platform::showMessage("x", "警告");
    }
    EXPECT_EQ(shown.messages().size(), 2u);
}

}  // namespace
