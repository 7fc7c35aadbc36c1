#include "app/toolbar_hints.h"

namespace app {

namespace {
// Each sum is brought back to 32-bit float before it is compared, as the window does.
bool strictlyInside(float v, float start, float length) {
    const float end = start + length;
    return start < v && v < end;
}
}  // namespace

std::optional<std::string> toolbarHint(Toolbar toolbar, float x, float y, const Placement& toolbar1,
                                       const Placement& self, const std::vector<Placement>& buttons) {
    // Band test across the toolbar, in main-window coordinates.
    switch (toolbar) {
        case Toolbar::Toolbar1:
            if (!strictlyInside(y, self.top, self.height)) return std::nullopt;
            break;
        case Toolbar::Toolbar2: {
            const float v = y + toolbar1.height;
            if (!strictlyInside(v, self.top, self.height)) return std::nullopt;
            break;
        }
        case Toolbar::Toolbar3: {
            const float v = x + self.left;
            if (!strictlyInside(v, self.left, self.width)) return std::nullopt;
            break;
        }
    }
    // Button test along the toolbar: only that one coordinate is compared.
    const std::vector<ToolbarButton>& table = toolbarButtons(toolbar);
    for (size_t i = 0; i < table.size() && i < buttons.size(); ++i) {
        if (table[i].isSeparator()) continue;
        const Placement& b = buttons[i];
        const bool hit = toolbar == Toolbar::Toolbar3 ? strictlyInside(y, b.top, b.height)
                                                      : strictlyInside(x, b.left, b.width);
        if (hit) return std::string(table[i].hint);
    }
    return std::string(kReadyHint);
}

}  // namespace app
