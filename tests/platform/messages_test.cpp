/*
 * Checks how messages travel from showMessage to whichever sink is current, and how scoped objects
 * take that place and give it back. A recorder collects messages and supplies answers; a batch or
 * an error context placed inside its scope changes what reaches it. Their order of construction
 * therefore matters, since the inner object must end first. The last test covers the random
 * source, which is likewise shared by the whole program and replaceable.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

#include "platform/random.h"

using namespace platform;

TEST(Messages, RecorderCapturesAndRestores) {
    {
        ScopedMessageRecorder recorder;
        recorder.answerWith(MessageAnswer::No);
        EXPECT_EQ(showMessage("除数为0。", "错误", MessageIcon::Error, MessageButtons::YesNo),
                  MessageAnswer::No);
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages()[0].text, "除数为0。");
        EXPECT_EQ(recorder.messages()[0].title, "错误");
        {
            ScopedMessageRecorder inner;
            showMessage("inner", "t");
            EXPECT_EQ(inner.messages().size(), 1u);
        }
        // The inner recorder has ended, so this goes to the outer one. Its count of 2 shows that
        // the message shown meanwhile did not reach it.
        showMessage("again", "t");
        EXPECT_EQ(recorder.messages().size(), 2u);
    }
    // Without a sink the default answer is the first button.
    EXPECT_EQ(showMessage("x", "y", MessageIcon::None, MessageButtons::YesNoCancel), MessageAnswer::Yes);
}

TEST(Messages, WarningBatchShowsTheDistinctWarningLinesOnceAtItsEnd) {
    ScopedMessageRecorder recorder;
    {
        WarningBatch batch;
        showMessage("分段 x 100000 超出允许的范围，已改为 10000。", "警告", MessageIcon::Warning);
        // Other messages are shown at once, in order.
        recorder.answerWith(MessageAnswer::No);
        // Has the warning icon too, but it asks a question whose answer the caller needs now, so
        // it cannot be held back.
        EXPECT_EQ(showMessage("是否保存图形？", "注意", MessageIcon::Warning, MessageButtons::YesNo),
                  MessageAnswer::No);
        // Compared line by line, not as a whole: the first line is already held and is dropped,
        // the second is new and is kept.
        showMessage("分段 x 100000 超出允许的范围，已改为 10000。\n分段 x 100000 超出允许的范围，已改为 1。",
                    "警告", MessageIcon::Warning);
        showMessage("分段 x 100000 超出允许的范围，已改为 1。", "警告", MessageIcon::Warning);
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages()[0].title, "注意");
    }
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[1].title, "警告");
    EXPECT_EQ(recorder.messages()[1].text,
              "分段 x 100000 超出允许的范围，已改为 10000。\n分段 x 100000 超出允许的范围，已改为 1。");
    // Nothing held back, nothing shown; and the batch has handed the sink back.
    { WarningBatch quiet; }
    showMessage("after", "t");
    // Two messages from before and this one; the empty batch added none.
    EXPECT_EQ(recorder.messages().size(), 3u);
}

TEST(Messages, ErrorContextNamesWhatAnErrorBelongsToWhileItLives) {
    ScopedMessageRecorder recorder;
    {
        // The text is put in front of the error as it stands, including its closing colon. The
        // title is left alone.
        ErrorContext context("bad.orv，二维曲线  y=x^3+：");
        showMessage("字符 4:  同一行中不能出现两个一元运算符。", "语法错误", MessageIcon::Error);
        // Warnings and questions are not errors of the graph: they pass unchanged.
        showMessage("分段 x 100000 超出允许的范围，已改为 10000。", "警告", MessageIcon::Warning);
        recorder.answerWith(MessageAnswer::No);
        EXPECT_EQ(showMessage("是否保存图形？", "注意", MessageIcon::Warning, MessageButtons::YesNo),
                  MessageAnswer::No);
    }
    showMessage("after", "错误", MessageIcon::Error);
    ASSERT_EQ(recorder.messages().size(), 4u);
    EXPECT_EQ(recorder.messages()[0].text,
              "bad.orv，二维曲线  y=x^3+：字符 4:  同一行中不能出现两个一元运算符。");
    EXPECT_EQ(recorder.messages()[0].title, "语法错误");
    EXPECT_EQ(recorder.messages()[1].text, "分段 x 100000 超出允许的范围，已改为 10000。");
    EXPECT_EQ(recorder.messages()[2].text, "是否保存图形？");
    EXPECT_EQ(recorder.messages()[3].text, "after");  // the context has handed the sink back
}

TEST(Random, StaysInUnitIntervalAndCanBeReplaced) {
    seedRandom(7);
    for (int i = 0; i < 100000; ++i) {
        float r = nextRandom();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
    seedRandom(7);
    float first = nextRandom();
    seedRandom(7);
    EXPECT_EQ(nextRandom(), first);
    // Installing returns the source it replaces. It has to be put back, or later users of the
    // generator would keep getting 0.25.
    auto previous = installRandomSource([] { return 0.25f; });
    EXPECT_EQ(nextRandom(), 0.25f);
    installRandomSource(previous);
}
