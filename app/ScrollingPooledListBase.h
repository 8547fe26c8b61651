#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class GameObject;
class ScrollRect;
}  // namespace platform
class TemplatePool;

// A virtualised scrolling list: an owner gives the element count and fills element views on
// demand, and the list keeps views, from a template pool of its own, only for the elements
// in and near the visible part, recycling them as it scrolls. It builds what it is not given:
// the viewport "ScrollRect", the content "Content", the scroll view, a soft rectangular mask
// and the pool "ElementPool" (views named "Element"). Subclasses name the scroll axis.
class ScrollingPooledListBase : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[ScrollingPooledListBase] ";
    static constexpr platform::Vector2 VECTOR2_CENTRE{0.5f, 0.5f};
    static constexpr platform::Vector2 VECTOR2_BOTTOM_LEFT{0.0f, 0.0f};
    static constexpr platform::Vector2 VECTOR2_LEFT{0.0f, 0.5f};
    static constexpr platform::Vector2 VECTOR2_TOP_LEFT{0.0f, 1.0f};
    static constexpr platform::Vector2 VECTOR2_TOP{0.5f, 1.0f};
    static constexpr platform::Vector2 VECTOR2_TOP_RIGHT{1.0f, 1.0f};

    using Axis = platform::RectTransform::Axis;

    // A live view and its element; index -1 marks an empty slot.
    struct ActiveElementUI {
        platform::Ref<platform::GameObject> _go;
        int _idx = -1;
    };
    static const ActiveElementUI NULL_ACTIVE_ELEMENT_UI;

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual int _pElementCount() const = 0;
        // After the view was placed for the element.
        virtual void InitialiseElementUI(platform::GameObject* elementUI, int elementIdx) = 0;
        // Before the view goes back to the pool.
        virtual void UninitialiseElementUI(platform::GameObject* elementUI, int elementIdx) = 0;
    };

    using DElementAction = platform::Delegate<void(platform::GameObject*, int)>;

    // Designer-set.
    // An object whose component implements IOwner, or such a component.
    platform::Ref<platform::Object> _owner;
    // A UI rectangle at its root.
    platform::Ref<platform::GameObject> _listElementUITemplate;
    int _listElementUIPoolSize = 0;
    // Left, right, top, bottom, inside the content.
    platform::Vector4 _listPadding;
    float _listElementSpacing = 0.0f;
    // Extra views kept on each side of the visible ones.
    int _listElementAllocPadding = 0;
    // The mask's soft edge along the axis, in pixels; 0 for none.
    int _maskSoftness = 0;
    bool _setElementAnchoring = true;
    platform::Ref<platform::RectTransform> _scrollRectTrans;
    platform::Ref<platform::RectTransform> _contentTrans;
    platform::Ref<platform::ScrollRect> _scrollRect;
    platform::Ref<TemplatePool> _listElementUIPool;

    virtual Axis _pScrollAxis() const = 0;
    platform::ScrollRect* _pScrollRect() const;
    float _pListElementSize() const { return _listElementSize; }
    float _pViewportSize() const { return _viewportSize; }
    int _pActiveElementFirst() const { return _activeElementFirst; }
    int _pActiveElementCountTarget() const { return _activeElementCountTarget; }
    const std::vector<ActiveElementUI>& _pActiveElementUIs() const { return _activeElementUIs; }

    void ManualRefresh() { FullRefresh(); }
    // Returns every view, then refreshes everything.
    void FullReset();
    // The owner calls it when its count changes.
    void OnElementCountChanged();
    void ForEachActiveElement(const DElementAction& action) const;
    // The content position that brings the element to the start of the viewport.
    float GetElementPosition(int elementIdx) const;
    void SetListElementSize(float size);
    void SetViewportSize(float size);
    void SetActiveFirst(int first);
    void SetActiveCountTarget(int count);
    void FreeElementUI(platform::GameObject* elementUI);

protected:
    ScrollingPooledListBase() = default;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    IOwner* Owner() const;
    int ElementCount() const;
    bool IsVertical() const { return _pScrollAxis() == Axis::Vertical; }
    float Pitch() const { return _listElementSize + _listElementSpacing; }

    void ResolveOwner();
    void CreateUIStructure();
    void CreatePool();
    void ShowView(platform::GameObject* view);
    void HideView(platform::GameObject* view);

    void FullRefresh();
    void RefreshViewportSize();
    void RefreshContentSize();
    void RefreshActiveFirst();
    void RefreshCountTarget();
    void RefreshAllocation();
    void ReturnView(ActiveElementUI& slot);
    void RemoveEmptySlots();
    void PlaceView(platform::GameObject* view, int elementIdx);

    platform::Ref<platform::Component> _ownerInt;
    std::vector<ActiveElementUI> _activeElementUIs;
    bool _hasActiveList = false;
    float _viewportSize = 0.0f;
    float _listElementSize = 0.0f;
    int _activeElementFirst = 0;
    int _activeElementCountTarget = 0;
};
