// The light, view-settings and animation-options dialogs: what Load shows, what OK stores, which
// texts are refused (the dialog then stays open) and what Cancel leaves alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/animation_options_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/view_settings_dialog.h"
#include "model/runtime.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "support/artifacts.h"

namespace {

using testing_support::artifactPath;

// A failed ASSERT in here leaves only this function; the calling test carries on. The dialog is
// hidden again afterwards, but its buttons still respond to click(), which callers rely on.
void saveScreenshot(QDialog& dialog, const QString& name) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Being exposed does not mean that everything is painted, so the event loop gets a moment to
    // finish before the picture is taken.
    QTest::qWait(50);
    EXPECT_TRUE(dialog.grab().save(artifactPath(name)));
    dialog.hide();
}

// Copies the four elements into a standard array, which has the == that EXPECT_EQ needs and can be
// printed on failure.
std::array<float, 4> valuesOf(const CheckedArray<float, 4>& values) {
    return {values.get(0), values.get(1), values.get(2), values.get(3)};
}

}  // namespace

// ---- LightDialog ----

TEST(LightDialog, LoadShowsTheLightAndUneditedOkStoresItBitForBit) {
    Light light;
    light.Enabled = false;
    light.TwoSides.set(0, 0.0f);
    light.GlobalAmbient.set(0, 0.5f);  // any non-zero value checks the box
    light.Position.set(3, 0.0f);
    // The box shows 0.1234568, which parses to a different float than the one stored here. The
    // exact comparison after OK therefore fails if an unedited box is simply read back.
    light.Diffuse.set(0, 0.1234567891f);  // more digits than the box shows
    light.Specular.set(2, -2.5f);

    LightDialog dialog(light);
    EXPECT_EQ(dialog.windowTitle(), "光照属性");
    EXPECT_FALSE(dialog.Check1->isChecked());
    EXPECT_FALSE(dialog.Check2->isChecked());
    EXPECT_TRUE(dialog.Check3->isChecked());
    EXPECT_EQ(dialog.Check1->text(), "使用光照");
    EXPECT_EQ(dialog.Check2->text(), "双面光照");
    EXPECT_EQ(dialog.Check3->text(), "全局环境光");
    EXPECT_EQ(dialog.Text1->text(), "100");
    EXPECT_EQ(dialog.Text16->text(), "0");
    EXPECT_EQ(dialog.Text4->text(), "0.1234568");
    EXPECT_EQ(dialog.Text14->text(), "-2.5");
    EXPECT_EQ(dialog.Command1->text(), "确  定");
    EXPECT_EQ(dialog.Command2->text(), "取  消");

    // The dialog writes into the light it was given, so a copy is needed to compare with.
    // GlobalAmbient is left out of that comparison because its 0.5 is reduced to a checked box and
    // returns as 1.
    const Light before = light;
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(valuesOf(light.Diffuse), valuesOf(before.Diffuse));
    EXPECT_EQ(valuesOf(light.Position), valuesOf(before.Position));
    EXPECT_EQ(valuesOf(light.Specular), valuesOf(before.Specular));
    EXPECT_FALSE(light.Enabled);
    EXPECT_EQ(light.TwoSides.get(0), 0.0f);
    EXPECT_EQ(light.GlobalAmbient.get(0), 1.0f);  // written back as 1 or 0
}

TEST(LightDialog, OkReadsEveryBoxByItsLeadingNumber) {
    struct Case {
        const char* name;
        const char* typed;
        float stored;
    };
    const Case cases[] = {
        {"letters only", "abc", 0.0f},
        {"empty", "", 0.0f},
        {"number then letters", "12.5xyz", 12.5f},
        {"comma ends the number", "1,5", 1.0f},
        {"leading blanks", "  -3", -3.0f},
        {"exponent", "2E2", 200.0f},
        {"lone sign", "-", 0.0f},
    };
    for (const Case& c : cases) {
        Light light;
        LightDialog dialog(light);
        // The three boxes belong to three different arrays and to different elements in them, so a
        // box wired to the wrong array or index shows up as a value in the wrong place.
        dialog.Text1->setText(QString::fromUtf8(c.typed));   // position x
        dialog.Text9->setText(QString::fromUtf8(c.typed));   // ambient green
        dialog.Text15->setText(QString::fromUtf8(c.typed));  // specular alpha
        dialog.Check1->setChecked(false);
        dialog.Check2->setChecked(false);
        dialog.Check3->setChecked(false);
        // The recorder has to exist before the click, since it can only collect messages shown
        // during its lifetime.
        platform::ScopedMessageRecorder messages;
        dialog.Command1->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_TRUE(messages.messages().empty()) << c.name;  // nothing is refused
        // Exact comparison works because each expected value, such as 12.5 or 200, is
        // representable as a float. "1,5" gives 1 since reading stops at the comma, and a text
        // with no leading number gives 0.
        EXPECT_EQ(light.Position.get(0), c.stored) << c.name;
        EXPECT_EQ(light.Amission.get(1), c.stored) << c.name;
        EXPECT_EQ(light.Specular.get(3), c.stored) << c.name;
        EXPECT_EQ(light.Position.get(1), 100.0f) << c.name;  // untouched boxes keep their values
        EXPECT_FALSE(light.Enabled) << c.name;
        EXPECT_EQ(light.TwoSides.get(0), 0.0f) << c.name;
        EXPECT_EQ(light.GlobalAmbient.get(0), 0.0f) << c.name;
    }
}

TEST(LightDialog, CancelChangesNothing) {
    Light light;
    LightDialog dialog(light);
    // Taken before any edit, so the picture shows the light's default values.
    saveScreenshot(dialog, "light_dialog.png");
    dialog.Text2->setText("7");
    dialog.Check1->setChecked(false);
    dialog.Command2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Text2 is the y position, so this would be 7 if Cancel stored anything.
    EXPECT_EQ(light.Position.get(1), 100.0f);
    EXPECT_TRUE(light.Enabled);
}

// ---- ViewSettingsDialog ----

namespace {

struct ViewCase {
    const char* name;
    // The texts are in box order, a minimum and a maximum for x, then y, then z, the same order
    // limitsOf returns.
    std::array<const char*, 6> typed;
    bool accepted;
    // Boxes are cleaned one after another and the work stops at the first refusal. With "4x" in
    // the fourth box, "-1,5" and " 2" before it have become "-1.5" and "2"; with "a" in the first,
    // the empty boxes behind it stay empty instead of turning into "0".
    std::array<const char*, 6> shownAfter;  // the boxes after OK (cleaned where they were checked)
    std::array<float, 6> limits;            // the view volume afterwards
};

std::array<float, 6> limitsOf(const ViewLimits& v) {
    return {v.MinX, v.MaxX, v.MinY, v.MaxY, v.MinZ, v.MaxZ};
}

}  // namespace

TEST(ViewSettingsDialog, OkChecksTheBoxesInTurnAndStoresTheLimits) {
    // These are the limits a new ViewLimits starts with. A refused OK must leave all six,
    // including those whose boxes had already passed.
    const std::array<float, 6> unchanged = {-500, 500, -500, 500, -500, 500};
    // A text is refused for a character that cannot belong to a number, or for a value too large
    // for a float, such as 1e400 or -1e39. Characters in odd places are not refused: "1-2" passes
    // and counts as 1, "3..4" as 3, "5e" as 5 and "E5" as 0.
    const ViewCase cases[] = {
        {"plain numbers",
         {"-1", "1", "-2.5", "2.5", "-1E2", "1e2"},
         true,
         {"-1", "1", "-2.5", "2.5", "-1E2", "1e2"},
         {-1, 1, -2.5f, 2.5f, -100, 100}},
        {"comma becomes a point",
         {"-0,5", "500", "-500", "500", "-500", "1,25"},
         true,
         {"-0.5", "500", "-500", "500", "-500", "1.25"},
         {-0.5f, 500, -500, 500, -500, 1.25f}},
        {"empty and blank boxes read 0",
         {"", "500", " ", "500", "-500", "500"},
         true,
         {"0", "500", "0", "500", "-500", "500"},
         {0, 500, 0, 500, -500, 500}},
        {"blanks inside are dropped",
         {"- 1 0", "1 000", "-500", "500", "-500", "500"},
         true,
         {"-10", "1000", "-500", "500", "-500", "500"},
         {-10, 1000, -500, 500, -500, 500}},
        {"only the leading number counts",
         {"1-2", "3..4", "E5", "-500", "5e", "500"},
         true,
         {"1-2", "3..4", "E5", "-500", "5e", "500"},
         {1, 3, 0, -500, 5, 500}},
        {"letter in the fourth box",
         {"-1,5", " 2", "-3", "4x", "-5", "6"},
         false,
         {"-1.5", "2", "-3", "4x", "-5", "6"},
         unchanged},
        {"letter in the first box", {"a", "", "", "", "", ""}, false, {"a", "", "", "", "", ""}, unchanged},
        {"a number beyond the range of the limits",
         {"-500", "1e400", "-500", "500", "-1e39", "500"},
         false,
         {"-500", "1e400", "-500", "500", "-1e39", "500"},
         unchanged},
        {"plus sign is not a number character",
         {"-500", "500", "-500", "500", "-500", "+500"},
         false,
         {"-500", "500", "-500", "500", "-500", "+500"},
         unchanged},
    };
    for (const ViewCase& c : cases) {
        Camera camera;
        ViewLimits volume;
        ViewSettingsDialog dialog(camera, volume);
        // The dialog is shown because the outcome is read from its visibility: closed when
        // accepted, still open when refused.
        dialog.show();
        std::array<QLineEdit*, 6> boxes = {dialog.Text1, dialog.Text2, dialog.Text3,
                                           dialog.Text4, dialog.Text5, dialog.Text6};
        for (std::size_t i = 0; i < 6; ++i) boxes[i]->setText(QString::fromUtf8(c.typed[i]));
        dialog.Option2->setChecked(true);

        platform::ScopedMessageRecorder messages;
        dialog.Command1->click();
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.name;
        EXPECT_EQ(limitsOf(volume), c.limits) << c.name;
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(boxes[i]->text().toStdString(), c.shownAfter[i]) << c.name << " box " << i + 1;
        // The projection is applied before the boxes are checked, refused or not.
        EXPECT_EQ(camera.ProjectType, 2) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(messages.messages().empty()) << c.name;
        } else {
            // Asserted, because the lines below index the first message. Exactly one is expected
            // even if several boxes are bad, as in the row with both 1e400 and -1e39.
            ASSERT_EQ(messages.messages().size(), 1u) << c.name;
            EXPECT_EQ(messages.messages()[0].text, "存在非法数据。");
            EXPECT_EQ(messages.messages()[0].title, "错误");
            EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);
        }
        dialog.hide();
    }
}

TEST(ViewSettingsDialog, LoadSelectsTheProjectionTypeAndCancelKeepsEverything) {
    struct Case {
        int32_t type;
        bool option1;
        bool option2;
    };
    // Type 3 matches neither option, so both buttons start unchecked.
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        Camera camera;
        camera.ProjectType = c.type;
        ViewLimits volume;
        // As in the light dialog, the box shows fewer digits than the float has, so an unedited
        // limit must not be parsed from its text.
        volume.MaxY = 0.1234567891f;
        ViewSettingsDialog dialog(camera, volume);
        EXPECT_EQ(dialog.Option1->isChecked(), c.option1) << c.type;
        EXPECT_EQ(dialog.Option2->isChecked(), c.option2) << c.type;
        EXPECT_EQ(dialog.Text1->text(), "-500");
        EXPECT_EQ(dialog.Text4->text(), "0.1234568");
        // OK without a change keeps a type neither option stands for, and every limit exactly.
        dialog.Command1->click();
        EXPECT_EQ(camera.ProjectType, c.type);
        EXPECT_EQ(volume.MaxY, 0.1234567891f);
        // Choosing orthographic projection stores type 1 whatever the type was.
        ViewSettingsDialog again(camera, volume);
        // The second dialog works on the same camera, so for type 3 this shows that a real choice
        // replaces the value that the untouched OK had kept.
        again.Option1->setChecked(true);
        again.Command1->click();
        EXPECT_EQ(camera.ProjectType, 1) << c.type;
    }
    Camera camera;
    ViewLimits volume;
    ViewSettingsDialog dialog(camera, volume);
    EXPECT_EQ(dialog.windowTitle(), "视图设置");
    EXPECT_EQ(dialog.Option1->text(), "正交投影");
    EXPECT_EQ(dialog.Option2->text(), "透视投影");
    saveScreenshot(dialog, "view_settings_dialog.png");
    // OK would store this choice even with bad limits, so checking ProjectType after Cancel shows
    // that nothing is written merely by selecting the option.
    dialog.Option2->setChecked(true);
    dialog.Text1->setText("-1");
    dialog.Command2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(camera.ProjectType, 1);
    EXPECT_EQ(volume.MinX, -500.0f);
}

// ---- AnimationOptionsDialog ----

TEST(AnimationOptionsDialog, OkRefusesSmallValuesAndRoundsTheRest) {
    struct Case {
        const char* name;
        const char* count;
        const char* rate;
        const char* message;  // nullptr: accepted
        int32_t storedCount;
        int32_t storedRate;
        // The timer interval in milliseconds: 1000 divided by the stored rate, rounded, and at
        // least 1. Rate 7 gives 142.86 and so 143; rate 3000 gives 0.33, which is raised to 1.
        int interval;
    };
    // The test for "greater than 1" uses the typed value, before rounding: 1.2 and 1.4 pass and
    // are then stored as 1. The interval comes from the rounded rate, so 3.5 is stored as 4 and
    // gives 250, not 286. The count is tested before the rate, and only the first failure is
    // reported.
    const Case cases[] = {
        {"one frame", "1", "5", "帧数必须大于1。", 0, 0, 0},
        {"one frame per second", "5", "1", "动画速度必须大于1帧/秒。", 0, 0, 0},
        {"both one: the count is named first", "1", "1", "帧数必须大于1。", 0, 0, 0},
        {"no number in the count", "abc", "5", "帧数必须大于1。", 0, 0, 0},
        {"negative speed", "5", "-8", "动画速度必须大于1帧/秒。", 0, 0, 0},
        {"two and two", "2", "2", nullptr, 2, 2, 500},
        {"speed three", "10", "3", nullptr, 10, 3, 333},
        {"speed seven rounds up", "10", "7", nullptr, 10, 7, 143},
        {"halves go to the even number", "2.5", "3.5", nullptr, 2, 4, 250},
        {"leading numbers with text", " 12 frames", "8fps", nullptr, 12, 8, 125},
        {"above one, rounded down to one", "1.2", "1.4", nullptr, 1, 1, 1000},
        {"a speed above 2000 keeps the timer at 1 ms", "20", "3000", nullptr, 20, 3000, 1},
    };
    for (const Case& c : cases) {
        RuntimeSettings settings;
        // The values 7 and 9, and the interval of 100 below, differ from what the accepted rows
        // store in those places, so a missing write cannot pass for a correct one.
        settings.AnimationFrameCount = 7;
        settings.AnimationFrameRate = 9;
        QTimer timer;
        timer.setInterval(100);
        AnimationOptionsDialog dialog(settings, &timer);
        dialog.show();
        dialog.text1->setText(QString::fromUtf8(c.count));
        dialog.Text2->setText(QString::fromUtf8(c.rate));

        platform::ScopedMessageRecorder messages;
        dialog.Command1->click();
        if (c.message) {
            ASSERT_EQ(messages.messages().size(), 1u) << c.name;
            EXPECT_EQ(messages.messages()[0].text, c.message) << c.name;
            EXPECT_EQ(messages.messages()[0].title, "注意");
            EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);
            EXPECT_TRUE(dialog.isVisible()) << c.name;
            // Both settings and the timer must be untouched even when only the rate is bad:
            // nothing may be stored until both boxes have passed.
            EXPECT_EQ(settings.AnimationFrameCount, 7) << c.name;
            EXPECT_EQ(settings.AnimationFrameRate, 9) << c.name;
            EXPECT_EQ(timer.interval(), 100) << c.name;
        } else {
            EXPECT_TRUE(messages.messages().empty()) << c.name;
            EXPECT_FALSE(dialog.isVisible()) << c.name;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
            EXPECT_EQ(settings.AnimationFrameCount, c.storedCount) << c.name;
            EXPECT_EQ(settings.AnimationFrameRate, c.storedRate) << c.name;
            EXPECT_EQ(timer.interval(), c.interval) << c.name;
        }
        dialog.hide();
    }
}

TEST(AnimationOptionsDialog, LoadShowsTheSettingsAndCancelKeepsThem) {
    RuntimeSettings settings;
    settings.AnimationFrameCount = 24;
    settings.AnimationFrameRate = 12;
    // The timer is optional; with a null pointer only the settings are stored, as the second half
    // of the test confirms.
    AnimationOptionsDialog dialog(settings, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "动画选项");
    EXPECT_EQ(dialog.frameCountLabel->text(), "动画的帧数");
    EXPECT_EQ(dialog.frameRateLabel->text(), "动画的速度（帧/秒）");
    EXPECT_EQ(dialog.text1->text(), "24");
    EXPECT_EQ(dialog.Text2->text(), "12");
    saveScreenshot(dialog, "animation_options_dialog.png");
    dialog.text1->setText("5");
    dialog.Command2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settings.AnimationFrameCount, 24);

    // Without a timer OK still stores the settings.
    dialog.text1->setText("4");
    // The dialog object outlives Cancel and its boxes keep their texts, so it can be used again.
    // The rate box still reads "12", which is why the rate comes out unchanged.
    dialog.Command1->click();
    EXPECT_EQ(settings.AnimationFrameCount, 4);
    EXPECT_EQ(settings.AnimationFrameRate, 12);
}
