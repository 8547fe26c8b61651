#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/TemplatePool.h"
#include "game/GlobalDefines.h"
#include "game/TileBlueprintAttributes.h"
#include "game/TileResourceRequirement.h"
#include "game/TileSpawnerTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/FieldRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

// The game manager's designer-set records, outside the manager so its header and the
// records' users can hold them by value.

// The virtual cameras the game addresses; the live one has priority 1, the others 0.
enum class GameManagerECamera : std::int32_t {
    FOLLOW = 0,
    FRONT = 1,
    OPENING_CUT_SCENE_1 = 2,
    OPENING_CUT_SCENE_2 = 3,
    RESCUE_CUT_SCENE_1 = 4,
    RESCUE_CUT_SCENE_2 = 5,
    RESCUE_CUT_SCENE_3 = 6,
    RESCUE_CUT_SCENE_4 = 7,
    OPENING_CUT_SCENE_3 = 8,
    STATION = 9
};

enum class GameManagerEGameState : std::int32_t {
    NULL_ = 0,
    RESUME_LEVEL = 1,
    LOAD_NEXT_LEVEL = 2
};

// A world-object pool entry.
struct GameManagerParamBase {
    platform::Ref<TemplatePool> _templatePool;

    // Initialises the pool once, shuffled unless asked not to.
    void InitialisePool(bool bypassAnyShuffling);
};

// Per resource type: the carried item's pool and the HUD icon.
struct GameManagerResourceParams : GameManagerParamBase {
    GlobalDefines::EResourceType _resourceType = GlobalDefines::EResourceType::WOOD;
    platform::Ref<platform::Sprite> _icon;

    static const platform::FieldRecord<GameManagerResourceParams>& RecordFields();
};

struct GameManagerCameraParams {
    GameManagerECamera _camera = GameManagerECamera::FOLLOW;
    platform::Ref<platform::VirtualCamera> _virtualCamera;

    static const platform::FieldRecord<GameManagerCameraParams>& RecordFields();
};

// The tent circle's size per tent level (entry 0 is level 1).
struct GameManagerTentParams {
    float _tentRadiusForLvl = 0.0f;

    static const platform::FieldRecord<GameManagerTentParams>& RecordFields();
};

// A blueprint entry of the tile spawner. No blueprint exists in this game.
struct GameManagerBlueprintParams {
    platform::Ref<platform::GameObject> _template;
    std::shared_ptr<TileBlueprintAttributes> _pWorkbenchAttributes;
    TileSpawnerTileType _pTileType = TileSpawnerTileType::Blank;
    platform::Ref<platform::Sprite> _icon;
    std::vector<std::shared_ptr<TileResourceRequirement>> _resources;

    void Initialise() {}

    static const platform::FieldRecord<GameManagerBlueprintParams>& RecordFields();
};

// Reward amounts of an older design; nothing reads them.
struct GameManagerNTestMapping {
    static inline int resource_chest_reward_amount = 1;
    static inline int coin_reward_at_wood_shop = 1;
    static inline int coin_reward_at_rope_shop = 1;
    static inline int coin_reward_at_metal_shop = 1;
};

template <>
struct platform::EnumTable<GameManagerECamera> {
    using E = GameManagerECamera;
    static constexpr std::array<EnumEntry<E>, 10> entries{
        {{E::FOLLOW, "FOLLOW"},
         {E::FRONT, "FRONT"},
         {E::OPENING_CUT_SCENE_1, "OPENING_CUT_SCENE_1"},
         {E::OPENING_CUT_SCENE_2, "OPENING_CUT_SCENE_2"},
         {E::RESCUE_CUT_SCENE_1, "RESCUE_CUT_SCENE_1"},
         {E::RESCUE_CUT_SCENE_2, "RESCUE_CUT_SCENE_2"},
         {E::RESCUE_CUT_SCENE_3, "RESCUE_CUT_SCENE_3"},
         {E::RESCUE_CUT_SCENE_4, "RESCUE_CUT_SCENE_4"},
         {E::OPENING_CUT_SCENE_3, "OPENING_CUT_SCENE_3"},
         {E::STATION, "STATION"}}};
};

template <>
struct platform::EnumTable<GameManagerEGameState> {
    using E = GameManagerEGameState;
    static constexpr std::array<EnumEntry<E>, 3> entries{{{E::NULL_, "NULL"},
                                                          {E::RESUME_LEVEL, "RESUME_LEVEL"},
                                                          {E::LOAD_NEXT_LEVEL, "LOAD_NEXT_LEVEL"}}};
};
