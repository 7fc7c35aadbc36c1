/*
 * Carries the light, view and animation settings between the program's objects and the texts and
 * switches of their dialogs. Each model is loaded from the live settings, edited through its
 * public members, and then written back by apply or accept. Number boxes remember the float they
 * were filled with, so rounding in the display does not leak into the settings. The light takes
 * any text, whereas the view and animation models can refuse one with a message box and report
 * that to the caller.
 */
#include "dialogs/settings_models.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_fields.h"
#include "expr/number_text.h"
#include "expr/text_cleanup.h"
#include "model/runtime.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/light.h"

namespace dialogs {

double leadingNumberOf(const std::string& text) {
    return leadingNumber(text);
}

void DecimalBox::fill(float value) {
    text = formatNumber(value);
    filled_ = true;
    filledValue_ = value;
    filledText_ = text;
}

float DecimalBox::value() const {
    // Only the texts are compared, so retyping the filled text also brings back the exact float.
    // Any other text is parsed anew and narrowed to float.
    if (filled_ && text == filledText_) return filledValue_;
    return static_cast<float>(leadingNumberOf(text));
}

namespace {

template <int32_t N>
void fillBoxes(std::array<DecimalBox, 4>& boxes, const CheckedArray<float, N>& values) {
    for (int32_t i = 0; i < 4; ++i) boxes[static_cast<std::size_t>(i)].fill(values.get(i));
}

template <int32_t N>
void storeBoxes(const std::array<DecimalBox, 4>& boxes, CheckedArray<float, N>& values) {
    for (int32_t i = 0; i < 4; ++i) values.set(i, boxes[static_cast<std::size_t>(i)].value());
}

// The six limits in the order of the boxes Text1..Text6.
std::array<float*, 6> limitsInBoxOrder(ViewLimits& v) {
    // The pointers lead into v itself, so the array serves for reading and writing but must not
    // outlive v.
    return {&v.MinX, &v.MaxX, &v.MinY, &v.MaxY, &v.MinZ, &v.MaxZ};
}

}  // namespace

void LightDialogModel::load(const Light& light) {
    useLight = light.Enabled;
    // Any nonzero flag counts as on; apply writes it back as 1, so a stored 0.5 does not survive a
    // load and apply.
    twoSided = light.TwoSides.get(0) != 0.0f;
    globalAmbient = light.GlobalAmbient.get(0) != 0.0f;
    fillBoxes(position, light.Position);
    fillBoxes(diffuse, light.Diffuse);
    fillBoxes(ambient, light.Amission);
    fillBoxes(specular, light.Specular);
}

void LightDialogModel::apply(Light& light) const {
    light.Enabled = useLight;
    light.TwoSides.set(0, twoSided ? 1.0f : 0.0f);
    light.GlobalAmbient.set(0, globalAmbient ? 1.0f : 0.0f);
    storeBoxes(position, light.Position);
    storeBoxes(diffuse, light.Diffuse);
    storeBoxes(ambient, light.Amission);
    storeBoxes(specular, light.Specular);
}

void ViewSettingsModel::load(const Camera& camera, const ViewLimits& volume) {
    // The helper needs a modifiable object, so a copy stands in for the const limits.
    ViewLimits shown = volume;
    const std::array<float*, 6> limits = limitsInBoxOrder(shown);
    for (std::size_t i = 0; i < bounds.size(); ++i) bounds[i].fill(*limits[i]);
    orthographic = camera.ProjectType == 1;
    perspective = camera.ProjectType == 2;
}

bool ViewSettingsModel::accept(Camera& camera, ViewLimits& volume) {
    // The projection is taken before the boxes are checked: a refused box leaves it applied.
    if (orthographic) camera.ProjectType = 1;
    // With neither option selected, as after loading another projection type, the camera keeps its
    // type.
    if (perspective) camera.ProjectType = 2;

    for (std::size_t i = 0; i < bounds.size(); ++i) {
        // A hidden box skips the checks, yet its number is still stored with the others below.
        if (!boundVisible[i]) continue;
        std::string typed = bounds[i].text;
        std::string cleaned;
        if (!formula_text::CheckNumberText(typed, cleaned)) {
            platform::showMessage("存在非法数据。", "错误", platform::MessageIcon::Warning);
            return false;
        }
        // The cleaned text stays in the box even when a later box is refused.
        bounds[i].text = cleaned;
        // A number beyond the range of the limits (such as 1e400) would be stored as infinity:
        // every sampled value would fall outside, and the box would show a text it refuses.
        if (!std::isfinite(bounds[i].value())) {
            platform::showMessage("存在非法数据。", "错误", platform::MessageIcon::Warning);
            return false;
        }
    }

    // The limits are written only after the whole loop has passed, so a refusal cannot leave them
    // half updated.
    const std::array<float*, 6> limits = limitsInBoxOrder(volume);
    for (std::size_t i = 0; i < bounds.size(); ++i) *limits[i] = bounds[i].value();
    return true;
}

int32_t animationTimerInterval(int32_t frameRate) {
    // Examples: rate 60 gives 16.67, so 17 ms; 400 gives 2.5, so 2 ms; 3000 gives 0.33, which
    // rounds to 0 and is raised to 1 ms. The lower bound of 1 on the rate also prevents a division
    // by zero.
    const int32_t rate = std::max(frameRate, int32_t{1});
    // nearbyint rounds halves to even in the default rounding mode.
    return std::max(static_cast<int32_t>(std::nearbyint(1000.0 / rate)), int32_t{1});
}

void AnimationOptionsModel::load(const RuntimeSettings& settings) {
    frameCount = std::to_string(settings.AnimationFrameCount);
    frameRate = std::to_string(settings.AnimationFrameRate);
}

std::optional<int32_t> AnimationOptionsModel::accept(RuntimeSettings& settings) const {
    // A text without a leading number reads as 0 and is refused here too. Both boxes are tested
    // before either setting is written.
    if (!(leadingNumberOf(frameCount) > 1.0)) {
        platform::showMessage("帧数必须大于1。", "注意", platform::MessageIcon::Warning);
        return std::nullopt;
    }
    if (!(leadingNumberOf(frameRate) > 1.0)) {
        platform::showMessage("动画速度必须大于1帧/秒。", "注意", platform::MessageIcon::Warning);
        return std::nullopt;
    }
    settings.AnimationFrameCount = readIntegerText(frameCount);
    settings.AnimationFrameRate = readIntegerText(frameRate);
    // The interval follows the stored whole rate, not the typed text: "24.6" is stored as 25 and
    // gives 40 ms.
    return animationTimerInterval(settings.AnimationFrameRate);
}

}  // namespace dialogs
