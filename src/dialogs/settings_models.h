#pragma once
// The plain state of the three settings dialogs: the light (LightDialog), the projection and view volume
// (ViewSettingsDialog) and the animation options (AnimationOptionsDialog). Load fills a model from the
// program's settings, OK checks it and writes it back; the widgets only copy texts and checks in and out. No
// Qt here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class Camera;
class Light;
struct RuntimeSettings;
struct ViewLimits;

namespace dialogs {

/// The value of a box read the way the settings dialogs read numbers: the leading number of the
/// text (blanks before it skipped), 0 when the text does not start with one. Never throws.
double leadingNumberOf(const std::string& text);

/// A box that shows a 32-bit float as decimal text. While its text is the one it was filled with
/// it stands for the exact value it was filled with (seven digits cannot show every float), so
/// confirming a dialog without edits stores every value unchanged; an edited text is read with
/// leadingNumberOf.
struct DecimalBox {
    std::string text;

    DecimalBox() = default;
    DecimalBox(const char* initial) : text(initial) {}
    DecimalBox(std::string initial) : text(std::move(initial)) {}

    void fill(float value);
    float value() const;

private:
    bool filled_ = false;
    float filledValue_ = 0.0f;
    std::string filledText_;
};

/// LightDialog "光照属性": the light's switches and its sixteen numbers.
struct LightDialogModel {
    bool useLight = false;               ///< Check1 "使用光照": Enabled
    bool twoSided = false;               ///< Check2 "双面光照": TwoSides(0)
    bool globalAmbient = false;          ///< Check3 "全局环境光": GlobalAmbient(0)
    std::array<DecimalBox, 4> position;  ///< Text1, Text2, Text3, Text16: x, y, z, w
    std::array<DecimalBox, 4> diffuse;   ///< Text4..Text7: R, G, B, A
    std::array<DecimalBox, 4> ambient;   ///< Text8..Text11: R, G, B, A (the light's Amission)
    std::array<DecimalBox, 4> specular;  ///< Text12..Text15: R, G, B, A

    /// Load: the checks and boxes show the light.
    void load(const Light& light);
    /// OK: the switches (1 or 0 for the two numeric flags), then every box read as a number; no
    /// text is refused (a text without a leading number stores 0).
    void apply(Light& light) const;
};

/// ViewSettingsDialog "视图设置": the camera's projection type and the sampling limits.
struct ViewSettingsModel {
    bool orthographic = false;  ///< Option1 "正交投影": ProjectType 1
    bool perspective = false;   ///< Option2 "透视投影": ProjectType 2
    /// Text1..Text6: x minimum, x maximum, y minimum, y maximum, z minimum, z maximum.
    std::array<DecimalBox, 6> bounds;
    /// Only visible boxes are checked on OK; the dialog shows all six.
    std::array<bool, 6> boundVisible{true, true, true, true, true, true};

    /// Load: the boxes show the limits, the option of the camera's projection type is selected
    /// (neither for a type other than 1 and 2).
    void load(const Camera& camera, const ViewLimits& volume);
    /// OK. The projection type is set first. Each visible box is then checked in turn and receives
    /// its cleaned text ("," read as ".", blanks dropped, "0" for an empty box); the first box with
    /// another character shows "存在非法数据。" (title "错误") and stops with the limits unchanged:
    /// false, the dialog stays open. Otherwise the six limits take the boxes' numbers: true.
    bool accept(Camera& camera, ViewLimits& volume);
};

/// The interval of the animation timer for `frameRate` frames per second: 1000 / rate milliseconds,
/// rounded to the nearest whole number with halves to even. A rate below 1 counts as 1, and the
/// interval is at least 1 ms (a rate above 2000 would round to a timer that fires without pause).
int32_t animationTimerInterval(int32_t frameRate);

/// AnimationOptionsDialog "动画选项": the number of animation steps and the playing speed.
struct AnimationOptionsModel {
    std::string frameCount;  ///< text1 "动画的帧数"
    std::string frameRate;   ///< Text2 "动画的速度（帧/秒）"

    /// Load: both boxes show the settings as decimal text.
    void load(const RuntimeSettings& settings);
    /// OK. A frame count or a speed not greater than 1 is refused with a notice box ("帧数必须大于1。"
    /// or "动画速度必须大于1帧/秒。", title "注意"): nullopt, nothing changes. Otherwise both settings
    /// take their box's number rounded to a whole number (halves to even) and the result is the
    /// animation timer's interval, animationTimerInterval(AnimationFrameRate).
    std::optional<int32_t> accept(RuntimeSettings& settings) const;
};

}  // namespace dialogs
