#pragma once

#include <vector>

namespace platform {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;

// The UI components of one game object, looked up once and kept until the object's list
// of components changes: layout, the canvas pass and raycasts walk many objects every
// frame, and a search by type over each object's components would cost them most of it.
// Whether a part is enabled is asked at use.
struct UiParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    std::vector<Graphic*> graphics;

    static const UiParts& Of(const GameObject* go);
    // Internal: looks them up.
    static void Fill(const GameObject* go, UiParts& out);
};

}  // namespace platform
