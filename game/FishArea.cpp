/*
 * Keeps the list of a pond's fish, the box they swim in and the number of them. Start collects the
 * child fish, computes the box and gives each its first target; after that Update moves them.
 * SpawnFishes brings the number to _count and scatters the fish. The box is held in the pond's own
 * space, and GetRandomPoint turns a point of it into world space.
 */
#include "game/FishArea.h"

#include "app/AudioHelper.h"
#include "game/Fish.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "game/ObjectPool.h"
#include "game/SaveData.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using platform::Vector3;

void FishArea::OnEnable() {
    // Before the game is initialised the opening is neither played nor recorded, so it is left for
    // a later enable.
    if (!GameManager::_pIsInitialised()) return;
    SaveData* record = GameManager::_pSaveData();
    if (!record || !record->_data || record->_data->_pondUnlocked) return;
    PlayOpening();
    record->_data->_pondUnlocked = true;
}

void FishArea::PlayOpening() {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_BIG_SPLASH);
    const Vector3 pos = transform()->position();
    if (platform::GameObject* leaves =
            ObjectPool::AllocateTreeLeavesFromPool(Vector3{pos.x, SPLASH_LEAVES_HEIGHT, pos.z})) {
        leaves->transform()->localScale(leaves->transform()->localScale() * SPLASH_LEAVES_SCALE);
        ObjectPool::ReturnTreeLeavesToPool(leaves, SPLASH_LEAVES_SECONDS);
    }
}

void FishArea::Start() {
    ReadChildFish();
    SpawnFishInArea();
}

void FishArea::ReadChildFish() {
    _fishes.clear();
    for (Fish* fish : gameObject()->GetComponentsInChildren<Fish>(false))
        if (fish->gameObject() != gameObject()) _fishes.push_back(platform::Ref(fish));
}

// A centre of (0, 1, 0) and a size of (10, 2, 6) give (-5, 0, -3) to (5, 2, 3). Without a collider
// the box shrinks to the centre point.
void FishArea::ComputeBounds() {
    if (!_collider) _collider = platform::Ref(GetComponent<platform::BoxCollider>());
    const Vector3 half = _collider ? _collider->size() * 0.5f : Vector3::zero();
    _max = _center + half;
    _min = _center - half;
}

// The box comes first, as each fish draws a target from it at once.
void FishArea::SpawnFishInArea() {
    ComputeBounds();
    for (const auto& fish : _fishes)
        if (fish) fish->SetupFishInArea(this);
}

void FishArea::UpdateFishes() {
    for (const auto& fish : _fishes)
        if (fish && fish->gameObject()) fish->Move();
}

Vector3 FishArea::GetRandomPoint() const {
    const Vector3 local{platform::Random::Range(_min.x, _max.x),
                        platform::Random::Range(_min.y, _max.y),
                        platform::Random::Range(_min.z, _max.z)};
    return transform()->TransformPoint(local);
}

platform::GameObject* FishArea::GetRandomTemplate() const {
    // An empty list has no valid index to draw.
    if (_templates.empty()) return nullptr;
    return _templates[platform::Random::Range(0, static_cast<int>(_templates.size()))].get();
}

void FishArea::Count(int value) {
    if (value == _count) return;
    _count = value;
    SpawnFishes();
}

void FishArea::SpawnFishes() {
    ReadChildFish();
    if (_collider || GetComponent<platform::BoxCollider>()) {
        if (!_collider) _collider = platform::Ref(GetComponent<platform::BoxCollider>());
        _center = _collider->center();
    }
    ComputeBounds();
    const int have = static_cast<int>(_fishes.size());
    // With 2 fish and a count of 5 this adds three; with 5 fish and a count of 3 the next loop
    // destroys the first two.
    for (int i = have; i < _count; ++i) SpawnFish();
    for (int i = 0; i < have - _count; ++i)
        if (_fishes[i]) platform::Object::Destroy(_fishes[i]->gameObject());
    // New fish become children of the pond, so the list must be read again before they are
    // scattered.
    ReadChildFish();
    MixPositions();
}

void FishArea::SpawnFish() {
    if (platform::GameObject* original = GetRandomTemplate())
        platform::Instantiate(original, transform(), false);
}

void FishArea::MixPositions() {
    for (const auto& fish : _fishes) {
        if (!fish) continue;
        fish->transform()->position(GetRandomPoint());
        fish->transform()->Rotate({0.0f, platform::Random::Range(0.0f, 360.0f), 0.0f});
    }
}

// Destroys every child, fish or not. Counting down keeps the remaining indexes valid if a child
// leaves the list at once.
void FishArea::RemoveAllFish() {
    for (int i = transform()->childCount() - 1; i >= 0; --i)
        platform::Object::Destroy(transform()->GetChild(i)->gameObject());
}

VEMLAK_REGISTER_TYPE(FishArea, "FishArea", "FishArea") {
    using T = FishArea;
    type.Base<platform::Behaviour>()
        .Field("_templates", &T::_templates)
        .Field("_count", &T::_count)
        .Field("_speed", &T::_speed)
        .Field("_rotationSpeed", &T::_rotationSpeed)
        .Field("_raycastDistance", &T::_raycastDistance)
        .Field("_collider", &T::_collider)
        .Field("_center", &T::_center);
}
