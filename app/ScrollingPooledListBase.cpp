/*
 * Shows a long list with a small set of pooled views. The scroll position gives the first index,
 * viewport size and pitch give the number of views, and both feed RefreshAllocation, which returns
 * views that left the range and fills the indexes that came in. Awake builds the structure and the
 * pool, OnEnable fills the list, and Update follows scrolling and viewport size. Update does not
 * fit the content length to a changed element count, so that has to be reported through
 * OnElementCountChanged. The setters return early on an unchanged value, so an idle frame
 * allocates nothing.
 */
#include "app/ScrollingPooledListBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/ExtensionsEnsureComponent.h"
#include "foundation/TemplatePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

using platform::GameObject;
using platform::RectTransform;
using platform::Ref;
using platform::Vector2;

const ScrollingPooledListBase::ActiveElementUI ScrollingPooledListBase::NULL_ACTIVE_ELEMENT_UI{};

namespace {

// A new child at the parent's origin, unrotated, at unit scale, with a UI rectangle.
RectTransform* MakeChild(platform::Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->layer(parent->gameObject()->layer());
    go->transform()->SetParent(parent, false);
    go->transform()->localPosition(platform::Vector3::zero());
    go->transform()->localRotation(platform::Quaternion::identity());
    go->transform()->localScale(platform::Vector3::one());
    return RectTransform::Ensure(go);
}

float AlongAxis(const Vector2& v, bool vertical) {
    return vertical ? v.y : v.x;
}

}  // namespace

platform::ScrollRect* ScrollingPooledListBase::_pScrollRect() const {
    return _scrollRect.get();
}

ScrollingPooledListBase::IOwner* ScrollingPooledListBase::Owner() const {
    return dynamic_cast<IOwner*>(_ownerInt.get());
}

int ScrollingPooledListBase::ElementCount() const {
    IOwner* owner = Owner();
    return owner ? std::max(owner->_pElementCount(), 0) : 0;
}

// --- Creation ---

void ScrollingPooledListBase::Awake() {
    // The order matters: RefreshContentSize needs an owner, the pool puts its views under the
    // content, and the pool is initialised after its settings are in place.
    ResolveOwner();
    CreateUIStructure();
    CreatePool();
    if (TemplatePool* pool = _listElementUIPool.get(); pool && !pool->_pIsInitialised())
        pool->Initialize();
    if (GameObject* element = _listElementUITemplate.get()) {
        if (const RectTransform* rect = RectTransform::Of(element))
            SetListElementSize(AlongAxis(rect->rect().size(), IsVertical()));
    }
    _activeElementUIs.clear();
    // Until this is set RefreshAllocation returns at once, so setting the element size above
    // creates no views; the first ones come with OnEnable's FullRefresh.
    _hasActiveList = true;
}

void ScrollingPooledListBase::ResolveOwner() {
    _ownerInt.reset();
    // The owner may be given as a game object, where the first component that is an IOwner is
    // taken, or as such a component itself. With neither, _ownerInt stays empty and the list
    // counts zero elements.
    platform::Object* owner = _owner.get();
    if (auto* go = dynamic_cast<GameObject*>(owner)) {
        for (const auto& c : go->components()) {
            if (dynamic_cast<IOwner*>(c.get())) {
                _ownerInt = Ref<platform::Component>(c.get());
                return;
            }
        }
        return;
    }
    if (auto* component = dynamic_cast<platform::Component*>(owner);
        component && dynamic_cast<IOwner*>(component))
        _ownerInt = Ref(component);
}

void ScrollingPooledListBase::CreateUIStructure() {
    const bool vertical = IsVertical();
    // Pieces already set are kept and missing ones are built from the outside in, because the
    // content is a child of the viewport and the scroll view is added to the viewport's object.
    if (!_scrollRectTrans) {
        RectTransform* viewport = MakeChild(transform(), "ScrollRect");
        viewport->pivot(VECTOR2_CENTRE);
        viewport->anchorMin(VECTOR2_BOTTOM_LEFT);
        viewport->anchorMax(VECTOR2_TOP_RIGHT);
        viewport->offsetMin(Vector2::zero());
        viewport->offsetMax(Vector2::zero());
        _scrollRectTrans = Ref(viewport);
    }
    if (!_contentTrans) {
        RectTransform* content = MakeChild(_scrollRectTrans->transform(), "Content");
        // The content hangs from the start edge, top or left, and stretches across the other axis,
        // so a new length grows it towards the end and leaves the start in place.
        content->pivot(vertical ? VECTOR2_TOP : VECTOR2_LEFT);
        content->anchorMin(vertical ? VECTOR2_TOP_LEFT : VECTOR2_BOTTOM_LEFT);
        content->anchorMax(vertical ? VECTOR2_TOP_RIGHT : VECTOR2_TOP_LEFT);
        content->offsetMin(Vector2::zero());
        content->offsetMax(Vector2::zero());
        // Drags on empty content still reach the scroll view.
        content->gameObject()->AddComponent<platform::Image>()->color(platform::Color::clear());
        _contentTrans = Ref(content);
    }
    if (!_scrollRect) {
        auto* scroll = _scrollRectTrans->gameObject()->AddComponent<platform::ScrollRect>();
        scroll->_horizontal = !vertical;
        scroll->_vertical = vertical;
        _scrollRect = Ref(scroll);
    }
    _scrollRect->viewport(_scrollRectTrans.get());
    _scrollRect->content(_contentTrans.get());
    auto* mask = Extensions::EnsureComponent<platform::RectMask2D>(_scrollRectTrans.get());
    if (_maskSoftness > 0) {
        const auto softness = static_cast<float>(_maskSoftness);
        mask->softness(vertical ? Vector2(0.0f, softness) : Vector2(softness, 0.0f));
    }
}

void ScrollingPooledListBase::CreatePool() {
    // A pool that is already set is taken as it is, without the settings and the two view hooks
    // below.
    if (_listElementUIPool) return;
    if (!_contentTrans) throw std::logic_error("Must create UI structure first");
    GameObject* go = MakeChild(transform(), "ElementPool")->gameObject();
    auto* pool = go->AddComponent<TemplatePool>();
    pool->_initType = EInitializeType::MANUAL;
    pool->_templates = {TemplatePool::TemplateInfo{_listElementUITemplate, _listElementUIPoolSize}};
    pool->_instanceName = "Element";
    pool->_instanceContainerOverride = Ref(_contentTrans->transform());
    pool->_isEnableDefaultInstanceStateSetting = false;
    pool->_OnSetInstanceStateAllocated.Add(
        platform::Delegate<void(GameObject*)>(this, &ScrollingPooledListBase::ShowView));
    pool->_OnSetInstanceStateFree.Add(
        platform::Delegate<void(GameObject*)>(this, &ScrollingPooledListBase::HideView));
    pool->_isShuffleInstances = false;
    pool->_isCreateOffline = false;
    pool->_onInstantiateFailed = TemplatePool::EInstantiateFailedPolicy::FAIL;
    _listElementUIPool = Ref(pool);
}

// A view with a canvas of its own stays active and shows through that canvas.
void ScrollingPooledListBase::ShowView(GameObject* view) {
    if (auto* canvas = view->GetComponent<platform::Canvas>()) {
        view->SetActive(true);
        canvas->enabled(true);
    } else {
        view->SetActive(true);
    }
}

void ScrollingPooledListBase::HideView(GameObject* view) {
    if (auto* canvas = view->GetComponent<platform::Canvas>()) {
        view->SetActive(true);
        canvas->enabled(false);
    } else {
        view->SetActive(false);
    }
}

// --- Refreshing ---

void ScrollingPooledListBase::OnEnable() {
    FullRefresh();
}

void ScrollingPooledListBase::Update() {
    RefreshViewportSize();
    RefreshActiveFirst();
}

void ScrollingPooledListBase::FullRefresh() {
    RefreshViewportSize();
    RefreshContentSize();
    RefreshActiveFirst();
    RefreshCountTarget();
    // Called outright, because the setters before it skip the allocation when first index and
    // count are unchanged.
    RefreshAllocation();
}

void ScrollingPooledListBase::FullReset() {
    // Views are given up even for indexes that stay in range, so the owner initialises those
    // elements anew. FullRefresh by itself keeps such views as they are.
    for (ActiveElementUI& slot : _activeElementUIs) ReturnView(slot);
    RemoveEmptySlots();
    FullRefresh();
}

void ScrollingPooledListBase::OnElementCountChanged() {
    RefreshContentSize();
    RefreshActiveFirst();
    // Needed even when the first index stays: with first 0, target 8 and a count falling from 10
    // to 5, the last index goes from 7 to 4 and three views are returned.
    RefreshAllocation();
}

void ScrollingPooledListBase::RefreshViewportSize() {
    RectTransform* viewport = _scrollRectTrans.get();
    if (!viewport) return;
    SetViewportSize(AlongAxis(viewport->rect().size(), IsVertical()));
}

void ScrollingPooledListBase::SetViewportSize(float size) {
    if (size == _viewportSize) return;
    _viewportSize = size;
    RefreshCountTarget();
}

void ScrollingPooledListBase::RefreshContentSize() {
    RectTransform* content = _contentTrans.get();
    if (!Owner() || _listElementSize <= 0.0f || !content) return;
    const bool vertical = IsVertical();
    const float start = vertical ? _listPadding.z : _listPadding.x;
    const float end = vertical ? _listPadding.w : _listPadding.y;
    // The spacing after the last element is taken off. Three elements at a pitch of 110 with
    // spacing 10 and 5 of padding at both ends give 330 + 5 - 10 + 5 = 330.
    const float length =
        Pitch() * static_cast<float>(ElementCount()) + start - _listElementSpacing + end;
    content->SetSizeWithCurrentAnchors(_pScrollAxis(), length);
}

void ScrollingPooledListBase::RefreshActiveFirst() {
    RectTransform* content = _contentTrans.get();
    const float pitch = Pitch();
    // No element length to divide by: the first index cannot be told.
    if (!content || pitch <= 0.0f) return;
    const Vector2 p = content->anchoredPosition();
    // Scrolling on moves vertical content up, so y grows, and horizontal content left, so x falls;
    // the sign makes both count upwards. At 250 with a pitch of 100 and an allocation padding of
    // 1, the first index is ceil(2.5) - 1 = 2.
    const float along = IsVertical() ? p.y : -p.x;
    const int first = static_cast<int>(std::ceil(along / pitch));
    SetActiveFirst(first - _listElementAllocPadding);
}

void ScrollingPooledListBase::SetActiveFirst(int first) {
    first = std::max(first, 0);
    // The upper bound has to come second: an empty list then gives -1, for which RefreshAllocation
    // creates nothing.
    first = std::min(first, ElementCount() - 1);
    if (first == _activeElementFirst) return;
    _activeElementFirst = first;
    RefreshAllocation();
}

void ScrollingPooledListBase::RefreshCountTarget() {
    const float pitch = Pitch();
    if (_listElementSize <= 0.0f || _viewportSize <= 0.0f || pitch <= 0.0f) return;
    // A viewport that starts inside an element can touch one more than its length suggests, hence
    // the 1. A length of 450 at a pitch of 100 with a padding of 1 gives 5 + 2 + 1 = 8.
    const int count =
        static_cast<int>(std::ceil(_viewportSize / pitch)) + 2 * _listElementAllocPadding + 1;
    SetActiveCountTarget(count);
}

void ScrollingPooledListBase::SetActiveCountTarget(int count) {
    count = std::max(count, 0);
    if (count == _activeElementCountTarget) return;
    _activeElementCountTarget = count;
    RefreshAllocation();
}

void ScrollingPooledListBase::SetListElementSize(float size) {
    if (size == _listElementSize) return;
    _listElementSize = size;
    RefreshContentSize();
    RefreshCountTarget();
}

// --- Allocation ---

void ScrollingPooledListBase::ReturnView(ActiveElementUI& slot) {
    if (slot._idx < 0) return;
    // Copied and emptied before the owner is called, so a refresh started from that call does not
    // return the view twice. The owner lets go of the view before the pool takes it back.
    const ActiveElementUI view = slot;
    slot = NULL_ACTIVE_ELEMENT_UI;
    if (IOwner* owner = Owner()) owner->UninitialiseElementUI(view._go.get(), view._idx);
    if (TemplatePool* pool = _listElementUIPool.get(); pool && view._go)
        pool->ReturnToPool(view._go);
}

void ScrollingPooledListBase::RemoveEmptySlots() {
    // Backwards, so that erasing a slot does not shift those still to be looked at.
    for (std::size_t i = _activeElementUIs.size(); i-- > 0;)
        if (_activeElementUIs[i]._idx < 0)
            _activeElementUIs.erase(_activeElementUIs.begin() + static_cast<std::ptrdiff_t>(i));
}

void ScrollingPooledListBase::RefreshAllocation() {
    IOwner* owner = Owner();
    if (!owner || !_hasActiveList) return;
    const int count = ElementCount();
    const int first = _activeElementFirst;
    // Near the end the count is cut to what is left: first 2 and target 8 end at 9 in a list of
    // 20, but at 5 in a list of 6.
    const int last = first + std::min(_activeElementCountTarget, count - first) - 1;

    // Bounds of the views that stay. With none, both are -1 and each index from 0 up counts as
    // outside; in an empty list first is -1 as well, and no index passes the test below.
    int lowest = -1, highest = -1;
    for (ActiveElementUI& slot : _activeElementUIs) {
        if (slot._idx < 0) continue;
        if (slot._idx < first || slot._idx > last) {
            // Views go back before new ones are asked for, so the pool can hand them out again:
            // moving from 2..9 to 4..11 returns 2 and 3, keeps 4 to 9 and allocates 10 and 11. The
            // slot is emptied and not erased, since erasing would break this loop.
            ReturnView(slot);
            continue;
        }
        if (lowest < 0 || slot._idx < lowest) lowest = slot._idx;
        if (highest < 0 || slot._idx > highest) highest = slot._idx;
    }

    TemplatePool* pool = _listElementUIPool.get();
    for (int i = first; i <= last && pool; ++i) {
        if (!(i < lowest || i > highest)) continue;
        GameObject* view = pool->AllocateFromPool();
        if (!view) continue;
        PlaceView(view, i);
        owner->InitialiseElementUI(view, i);
        ActiveElementUI made{Ref(view), i};
        auto empty = std::find_if(_activeElementUIs.begin(), _activeElementUIs.end(),
                                  [](const ActiveElementUI& s) { return s._idx < 0; });
        if (empty != _activeElementUIs.end())
            *empty = made;
        else
            _activeElementUIs.push_back(made);
    }
    RemoveEmptySlots();
}

void ScrollingPooledListBase::PlaceView(GameObject* view, int elementIdx) {
    RectTransform* rect = RectTransform::Ensure(view);
    const float offset = Pitch() * static_cast<float>(elementIdx);
    if (IsVertical()) {
        if (_setElementAnchoring) {
            rect->anchorMin(VECTOR2_TOP_LEFT);
            rect->offsetMin({_listPadding.x, 0.0f});
            rect->anchorMax(VECTOR2_TOP_RIGHT);
            rect->offsetMax({_listPadding.y, 0.0f});
        }
        // The inset comes last, because the offsets above write 0 along the scroll axis and would
        // flatten the element.
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, offset + _listPadding.z,
                                            _listElementSize);
    } else {
        if (_setElementAnchoring) {
            rect->anchorMin(VECTOR2_BOTTOM_LEFT);
            rect->offsetMin({0.0f, _listPadding.w});
            rect->anchorMax(VECTOR2_TOP_LEFT);
            rect->offsetMax({0.0f, _listPadding.z});
        }
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, offset + _listPadding.x,
                                            _listElementSize);
    }
}

float ScrollingPooledListBase::GetElementPosition(int elementIdx) const {
    const bool vertical = IsVertical();
    const float position =
        Pitch() * static_cast<float>(elementIdx) + (vertical ? _listPadding.z : _listPadding.x);
    // Local y points up, so a vertical list runs into negative numbers: element 3 at a pitch of
    // 100 with 10 of padding is at -310. The index is not checked against the count.
    return vertical ? -position : position;
}

void ScrollingPooledListBase::ForEachActiveElement(const DElementAction& action) const {
    if (!action) return;
    // Slots are reused, so the order need not follow the indexes. The action must not add or
    // remove slots, as the loop runs over the list itself.
    for (const ActiveElementUI& slot : _activeElementUIs) action(slot._go.get(), slot._idx);
}

void ScrollingPooledListBase::FreeElementUI(GameObject* elementUI) {
    // Goes straight to the pool: unlike ReturnView, this neither tells the owner nor empties a
    // slot.
    if (TemplatePool* pool = _listElementUIPool.get(); pool && elementUI)
        pool->ReturnToPool(Ref(elementUI));
}

VEMLAK_REGISTER_TYPE(ScrollingPooledListBase, "ScrollingPooledListBase",
                     "ScrollingPooledListBase") {
    type.Base<platform::Behaviour>()
        .Field("_owner", &ScrollingPooledListBase::_owner)
        .Field("_listElementUITemplate", &ScrollingPooledListBase::_listElementUITemplate)
        .Field("_listElementUIPoolSize", &ScrollingPooledListBase::_listElementUIPoolSize)
        .Field("_listPadding", &ScrollingPooledListBase::_listPadding)
        .Field("_listElementSpacing", &ScrollingPooledListBase::_listElementSpacing)
        .Field("_listElementAllocPadding", &ScrollingPooledListBase::_listElementAllocPadding)
        .Field("_maskSoftness", &ScrollingPooledListBase::_maskSoftness)
        .Field("_setElementAnchoring", &ScrollingPooledListBase::_setElementAnchoring)
        .Field("_scrollRectTrans", &ScrollingPooledListBase::_scrollRectTrans)
        .Field("_contentTrans", &ScrollingPooledListBase::_contentTrans)
        .Field("_scrollRect", &ScrollingPooledListBase::_scrollRect)
        .Field("_listElementUIPool", &ScrollingPooledListBase::_listElementUIPool);
}
