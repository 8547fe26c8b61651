#include "platform/ui/UITweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

struct GroupAlpha {
    CanvasGroup* group;
    float end;
    float start = 0.0f;
    void Startup() { start = group->alpha(); }
    void Apply(float p) { group->alpha(start + (end - start) * p); }
};

struct GraphicColor {
    Graphic* graphic;
    platform::Color end;
    bool alphaOnly;
    platform::Color start;
    void Startup() { start = graphic->color(); }
    void Apply(float p) {
        platform::Color c = platform::Color::LerpUnclamped(start, end, p);
        if (alphaOnly) c = platform::Color(start.r, start.g, start.b, c.a);
        graphic->color(c);
    }
};

}  // namespace

TweenPtr UITweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return nullptr;
    return Tweens::Make(GroupAlpha{group, endAlpha}, duration, group);
}

TweenPtr UITweens::Fade(Graphic* graphic, float endAlpha, float duration) {
    if (!graphic) return nullptr;
    return Tweens::Make(GraphicColor{graphic, platform::Color(0, 0, 0, endAlpha), true, {}},
                        duration, graphic);
}

TweenPtr UITweens::Color(Graphic* graphic, const platform::Color& end, float duration) {
    if (!graphic) return nullptr;
    return Tweens::Make(GraphicColor{graphic, end, false, {}}, duration, graphic);
}

}  // namespace platform
