/*
 * Gives game code one place for shared enumerations, text keys, fixed numbers and number
 * formatting. The constants are compile-time values, while the animator hashes, suffixes and
 * thresholds sit behind static functions that build them on first call, so using them does not
 * depend on the order in which source files are initialised. The EnumTable specialisations after
 * the class pair each enumerator with its name and have to be kept in step with the enums by hand.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/math/Color.h"

// Game-wide constants: the enumerations of resources, soldiers, teams, currencies and
// rewards, object tags, store keys, scene names, sound keys, animator parameters and the
// money-suffix table.
class GlobalDefines {
public:
    // NUM_RESOURCES is the count and not a resource: valid indices run from 0 to 4. A new resource
    // takes 5 and moves the count to 6, which leaves the numbers of the others as they are.
    enum class EResourceType : std::int32_t {
        WOOD = 0,
        HAY = 1,
        MEAT = 2,
        COIN = 3,
        ROCK = 4,
        NUM_RESOURCES = 5
    };
    // NUM_INFANTRY counts the kinds before it, so a loop over them stops below 3.
    enum class EInfantryType : std::int32_t {
        FOOT_SOLDIER = 0,
        HORSEBACK = 1,
        ANIMAL = 2,
        NUM_INFANTRY = 3
    };
    // PLAYER is 0, so a zero-initialised team is the player's and not a neutral one.
    enum class ETeamType : std::int32_t { PLAYER = 0, ENEMY_1 = 1, ENEMY_2 = 2, NUM_TEAMS = 3 };
    // COIN is 0 here but 3 in EResourceType, so a number carried from one enum to the other
    // changes its meaning: 0 is WOOD there.
    enum class ECurrencyType : std::int32_t { COIN = 0 };
    // SOS_BEACON_COINS is a kind of its own, so a branch on CURRENCY alone does not cover it.
    enum class ERewardType : std::int32_t {
        NONE = 0,
        RESOURCE = 1,
        CURRENCY = 2,
        SOS_BEACON_COINS = 3
    };

    // A chest reward; only the game manager's chest reward makes one.
    struct Reward {
        // A default-made reward is NONE yet still holds WOOD and COIN, so neither of the two
        // fields below shows by itself that something is given; test rewardType first.
        ERewardType rewardType = ERewardType::NONE;
        EResourceType resourceType = EResourceType::WOOD;
        ECurrencyType currencyType = ECurrencyType::COIN;
    };

    // An int, unlike the floats below: dividing a whole number by it truncates, so 10 / TILE_SIZE
    // is 1 and not 1.43.
    static constexpr int TILE_SIZE = 7;
    static constexpr float PVP_GROUP_FORMATION_RAD = 1.0f;
    static constexpr float THROW_POWER = 1.0f;
    static constexpr float HIDE_BUBBLE_DELAY = 2.0f;
    static constexpr float UNLOCK_CAM_WAIT_TIME = 1.0f;

    // The text does not always follow the constant's name: TAG_QUEUE_AREA is CustomerQueue and
    // TAG_ITEM is PickupItem.
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_CUSTOMER = "Customer";
    static constexpr const char* TAG_QUEUE_AREA = "CustomerQueue";
    static constexpr const char* TAG_TILL = "Till";
    static constexpr const char* TAG_EAGLE = "Eagle";
    static constexpr const char* TAG_PREY = "Prey";
    static constexpr const char* TAG_ITEM = "PickupItem";
    static constexpr const char* TAG_ROCK = "Rock";
    static constexpr const char* TAG_WRAPOBJ = "Wrappable";

    // Stored values are found by these exact texts, so changing one cuts existing saves off from
    // their value. Keep the texts distinct, as two equal ones would share a single slot. Some
    // begin with sk_ and others with sk alone, so a new key has to be checked against both forms.
    static constexpr const char* SK_COINS = "sk_c";
    static constexpr const char* SK_RESOURCES = "sk_res";
    static constexpr const char* SK_CURRENT_STAGE = "sk_cstg";
    static constexpr const char* SAVE_KEY_CURR_MONEY = "skcm";
    static constexpr const char* SAVE_KEY_CURR_GEMS = "skcg";
    static constexpr const char* SAVE_KEY_LEVEL = "sklv";
    static constexpr const char* SAVE_KEY_XP = "skxp";
    // One position is spread over three keys, one for each axis; they make sense only when written
    // and read as a set.
    static constexpr const char* SK_PLAYER_POSITION_X = "sk_ppx";
    static constexpr const char* SK_PLAYER_POSITION_Y = "sk_ppy";
    static constexpr const char* SK_PLAYER_POSITION_Z = "sk_ppz";

    static constexpr const char* FRONT_END_SCENE_NAME = "FrontEnd";
    static constexpr const char* GAME_SCENE_NAME = "Game";
    static constexpr const char* EMPTY_SCENE_NAME = "Empty";

    // The AUDIO_SFX_ prefix is not part of the key, and the rest can differ as well:
    // AUDIO_SFX_PLACE_HEAVY is HEAVY_PLACE. Search for both forms when tracing a sound.
    static constexpr const char* AUDIO_MUSIC = "MUSIC";
    static constexpr const char* AUDIO_SFX_TILE_UNLOCK = "TILE_UNLOCK";
    static constexpr const char* AUDIO_SFX_PICKUP = "PICKUP";
    static constexpr const char* AUDIO_SFX_RESOURCE = "RESOURCE";
    static constexpr const char* AUDIO_SFX_COIN_GAIN = "COIN_GAIN";
    static constexpr const char* AUDIO_SFX_COIN_SPEND = "COIN_SPEND";
    static constexpr const char* AUDIO_SFX_WHOOSH = "WHOOSH";
    static constexpr const char* AUDIO_SFX_GRAB = "GRAB";
    static constexpr const char* AUDIO_SFX_BIG_SPLASH = "BIG_SPLASH";
    static constexpr const char* AUDIO_SFX_PLACE_HEAVY = "HEAVY_PLACE";
    static constexpr const char* AUDIO_SFX_CHEER = "CHEER";
    static constexpr const char* AUDIO_SFX_EVIL_LAUGH = "EVIL_LAUGH";
    static constexpr const char* AUDIO_SFX_EXPLOSION = "EXPLOSION";
    static constexpr const char* AUDIO_SFX_HELICOPTER = "HELICOPTER";
    static constexpr const char* AUDIO_SFX_ENVIRONMENT_HIT = "ENVIRONMENT_HIT";
    static constexpr const char* AUDIO_SFX_VOICE_AH = "VOICE_AH";
    static constexpr const char* AUDIO_SFX_VOICE_JUMP = "VOICE_JUMP";
    static constexpr const char* AUDIO_SFX_BUTTON_CLICK = "BUTTON_CLICK";
    static constexpr const char* AUDIO_SFX_ASSIGN = "ASSIGN";
    static constexpr const char* AUDIO_SFX_FOOT_STEP = "FOOT_STEP";
    static constexpr const char* AUDIO_SFX_PUNCH = "PUNCH";
    static constexpr const char* AUDIO_SFX_RESOURCE_GAIN = "RESOURCE_GAIN";
    static constexpr const char* AUDIO_SFX_CHEST_OPEN = "CHEST_OPEN";
    static constexpr const char* AUDIO_SFX_SMALL_SPLASH = "SMALL_SPLASH";
    static constexpr const char* AUDIO_SFX_CLICK_UI = "CLICK_UI";
    static constexpr const char* AUDIO_SFX_LVL_UP = "LVL_UP";
    static constexpr const char* AUDIO_SFX_GENERIC = "GENERIC";

    // Animator parameters, as the engine's hashes of their names, made at first use.
    struct AnimatorHashes {
        // Anim() fills these by position, so their order has to follow its list of strings. A
        // field added at the end here alone would compile and read 0.
        int ANIM_MOVE_SPEED;
        int ANIM_IDLE_WAIT;
        int ANIM_INPUT_MAGNITUDE;
        int ANIM_TAKE_DAMAGE;
        int ANIM_IS_ATTACKING;
        int ANIM_IS_SITTING;
        int ANIM_IS_CARRYING;
        int ANIM_CHEER_ONE_HAND;
        int ANIM_IS_IDLE_WITH_GUN;
        int ANIM_IS_ATTACKING_WITH_GUN;
        int ANIM_DIE;
        int ANIM_MELEE_ATTACK;
        int ANIM_IS_EATING;
        int ANIM_IS_PERFORMING;
        // The hash of PerformIndex, without the "Is" of the field's name.
        int ANIM_IS_PERFORM_INDEX;
        int ANIM_IS_CHEERING;
        int ANIM_IS_WAVING_ARM;
        int ANIM_STATE;
        int ANIM_IS_JUMPING;
        int ANIM_JUMP_TO_RAFT;
        int ANIM_IS_CRYING;
        int ANIM_START_WORK_NET;
        int ANIM_IS_WORKING_NET;
        int ANIM_IS_GATHERING_RESOURCES;
        int ANIM_WORK_NET_END;
        int ANIM_IS_UPGRADING_BAT;
        // The hash of Grab; the next field is that of ClawPositionIndex.
        int ANIM_CLAW_GRAB;
        int ANIM_CLAW_POS_INDEX;
        int ANIM_NECK_BITE;
        int ANIM_IS_ATTACKING_WITH_BAT_MOVE;
        int ANIM_IS_PERCHED;
        // The hash of Alert, so that is the parameter name to look for in an animator.
        int ANIM_IS_PANIC;
        int ANIM_IS_CARRYING_IN_FRONT;
    };
    // Returns the same object on each call, so the reference can be kept.
    static const AnimatorHashes& Anim();

    // "M", "B", "T", "Q", then "AA" to "DZ" without W as second letter.
    static const std::array<std::string, 104>& MONEY_SUFFIX();
    // Created empty; nothing fills it.
    static std::vector<double>& _moneyThresholdValues();

    // Display text of a number: "N2" under a thousand with decimals asked for, else "N0"
    // (as the invariant formatter rounds), or a suffixed short form past the thresholds.
    static std::string DoubleToFormattedString(double value,
                                               std::optional<platform::Color> valueColour = {},
                                               bool useShortFormat = false,
                                               bool useDecimalUnderThousand = false,
                                               int decimalPlaces = 2);
};

// Has to follow the class, because it names an enum nested in it, and has to be seen before the
// table for that enum is first used.
template <>
struct platform::EnumTable<GlobalDefines::EResourceType> {
    using E = GlobalDefines::EResourceType;
    // The size is written by hand: one entry too many does not compile, but a size raised without
    // an entry leaves a default one at the end. NUM_RESOURCES is listed too, so a walk over the
    // table meets the count as well as the five resources.
    static constexpr std::array<EnumEntry<E>, 6> entries{{{E::WOOD, "WOOD"},
                                                          {E::HAY, "HAY"},
                                                          {E::MEAT, "MEAT"},
                                                          {E::COIN, "COIN"},
                                                          {E::ROCK, "ROCK"},
                                                          {E::NUM_RESOURCES, "NUM_RESOURCES"}}};
};

template <>
struct platform::EnumTable<GlobalDefines::EInfantryType> {
    using E = GlobalDefines::EInfantryType;
    // Three kinds and the count, so the table is one longer than NUM_INFANTRY.
    static constexpr std::array<EnumEntry<E>, 4> entries{{{E::FOOT_SOLDIER, "FOOT_SOLDIER"},
                                                          {E::HORSEBACK, "HORSEBACK"},
                                                          {E::ANIMAL, "ANIMAL"},
                                                          {E::NUM_INFANTRY, "NUM_INFANTRY"}}};
};

template <>
struct platform::EnumTable<GlobalDefines::ETeamType> {
    using E = GlobalDefines::ETeamType;
    // NUM_TEAMS has a name here as well; skip it when listing teams.
    static constexpr std::array<EnumEntry<E>, 4> entries{{{E::PLAYER, "PLAYER"},
                                                          {E::ENEMY_1, "ENEMY_1"},
                                                          {E::ENEMY_2, "ENEMY_2"},
                                                          {E::NUM_TEAMS, "NUM_TEAMS"}}};
};

template <>
struct platform::EnumTable<GlobalDefines::ECurrencyType> {
    using E = GlobalDefines::ECurrencyType;
    // A second currency needs the size raised to 2 along with its entry.
    static constexpr std::array<EnumEntry<E>, 1> entries{{{E::COIN, "COIN"}}};
};

template <>
struct platform::EnumTable<GlobalDefines::ERewardType> {
    using E = GlobalDefines::ERewardType;
    // This enum has no count member, so the table's size is the number of its values, NONE
    // included.
    static constexpr std::array<EnumEntry<E>, 4> entries{
        {{E::NONE, "NONE"},
         {E::RESOURCE, "RESOURCE"},
         {E::CURRENCY, "CURRENCY"},
         {E::SOS_BEACON_COINS, "SOS_BEACON_COINS"}}};
};
