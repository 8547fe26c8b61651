/*
 * Builds a test's game scene object by object, and wires private-looking fields directly where a
 * scene file would normally fill them. The steps depend on each other: SetUp starts the engine,
 * MakeRig creates the cameras, static world and tile root, MakeTile hangs tiles under that root,
 * and MakeManager links it all before StartGame runs a frame. The builders leave raw pointers in
 * the fixture's fields, which later steps and the tests read. Most objects are put together while
 * inactive and switched on last, so their components start with the references already in place.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FidelityFacade.h"
#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "game/CharacterBase.h"
#include "game/FixedWorld.h"
#include "game/GameManager.h"
#include "game/GroundManager.h"
#include "game/SaveData.h"
#include "game/Tile.h"
#include "game/TileLocked.h"
#include "game/TileWorld.h"
#include "game/TileWorldObstacleManager.h"
#include "persistence/SaveDataFacade.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

// A small game scene built in code: the main camera with its brain and three virtual
// cameras, the obstacle manager, a static world with a player start, a tile root and the
// tiles a test asks for, and the game manager over them. Fidelity is not low unless asked.
class GameWorldTest : public EngineTest {
protected:
    using Facade = ZarvikEngine::SaveData::SaveDataFacade;
    using EResourceType = GlobalDefines::EResourceType;
    using Requirement = std::pair<EResourceType, int>;

    // The content files are written before the engine starts and the scene is loaded after it, so
    // the loader finds both. Start is an empty scene; everything a test sees in it comes from the
    // Make methods.
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("scenes/build.json", R"({"scenes": ["Start", "Empty"]})");
        WriteContent("scenes/Start.json", R"({"objects": []})");
        WriteContent("scenes/Empty.json", R"({"objects": []})");
        // MakeManager loads this template by the name Player, so the file name and that string
        // have to stay the same.
        WriteContent("resources/Player.json",
                     R"({"object": {"name": "Player", "tag": "Player",
                         "components": [{"type": "CharacterBase"}]}})");
        StartEngine();
        platform::SceneManager::LoadScene("Start");
        // A test that wants low fidelity calls MakeFidelity(true) later, which creates another
        // facade object and points fidelity_ at it.
        MakeFidelity(false);
        // Subscribed before any manager exists, so states raised while the manager is being
        // activated are recorded too, each with the real time at which it arrived.
        GameManager::_OnGameStateChanged().Add([this](GameManager::EGameState s) {
            stateEvents_.emplace_back(s, platform::Time::realtimeSinceStartup());
        });
    }

    void MakeFidelity(bool low) {
        auto* go = platform::GameObject::Create("FidelityFacade");
        fidelity_ = go->AddComponent<FidelityFacade>();
        // The flag and the threshold are set as a pair: true goes with 750, false with -1.
        fidelity_->_isForceLowFidelity = low;
        fidelity_->_lowFidelityThreshold = low ? 750 : -1;
    }

    // Adds one entry to cameras_ per call, in call order. MakeManager takes that list over, so a
    // camera made after the manager does not reach it.
    platform::VirtualCamera* MakeVCam(const std::string& name, GameManager::ECamera which,
                                      bool noise) {
        auto* vcam = platform::GameObject::Create(name)->AddComponent<platform::VirtualCamera>();
        // The virtual cameras start with equal priority, so none is preferred until game code
        // raises one.
        vcam->priority(0);
        if (noise) {
            auto* n = vcam->AddNoise();
            // The noise component exists but has no strength, so a shake shows as a gain above 0.
            n->amplitudeGain(0.0f);
        }
        cameras_.push_back(std::make_shared<GameManager::CameraParams>(
            GameManager::CameraParams{which, platform::Ref(vcam)}));
        return vcam;
    }

    // Has to run before MakeTile without a parent and before MakeManager, since both dereference
    // tileRoot_. A second call would append three more entries to cameras_.
    void MakeRig() {
        auto* cam = platform::GameObject::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<platform::Camera>();
        brain_ = cam->AddComponent<platform::CameraBrain>();
        // A cut changes cameras without a transition, so a test does not have to wait out a blend.
        brain_->_defaultBlendStyle = platform::CameraBlendDefinition::Style::Cut;
        follow_ = MakeVCam("VCam_Follow", GameManager::ECamera::FOLLOW, true);
        front_ = MakeVCam("VCam_Front", GameManager::ECamera::FRONT, true);
        station_ = MakeVCam("VCam_Station", GameManager::ECamera::STATION, false);

        auto* obstacleTemplate = platform::GameObject::Create("TileObstacleTemplate");
        obstacleTemplate->AddComponent<platform::NavMeshObstacle>()->carving(true);
        auto* om = platform::GameObject::Create("ObstacleManager");
        // Inactive while the template is assigned, so the component is switched on with
        // _obstacleTile already set.
        om->SetActive(false);
        om->AddComponent<TileWorldObstacleManager>()->_obstacleTile =
            platform::Ref(obstacleTemplate);
        om->SetActive(true);

        staticWorld_ = platform::GameObject::Create("StaticWorld")->AddComponent<FixedWorld>();
        playerStart_ = platform::GameObject::Create("PlayerStart");
        playerStart_->transform()->SetParent(staticWorld_->transform());
        // Set after the parenting and as a world position, so the start lies at z -4 wherever the
        // static world stands.
        playerStart_->transform()->position({0, 0, -4});

        tileRoot_ = platform::GameObject::Create("TileWorld");
        tileRoot_->tag("TileWorld");
        tileRoot_->AddComponent<TileWorld>();
    }

    // A tile under the tile root: a lock canvas with three panels and an unlocked ground.
    Tile* MakeTile(const std::string& id, float x, float z, std::vector<Requirement> price,
                   platform::Transform* parent = nullptr, int panels = 3, Tile* master = nullptr) {
        auto* go = platform::GameObject::Create("Tile_" + id);
        // Stays inactive until the canvas, the panels and the master are linked at the end;
        // activating earlier would start the tile with empty references.
        go->SetActive(false);
        go->tag("Tile");
        go->transform()->SetParent(parent ? parent : tileRoot_->transform());
        // The parent comes first and the position is in world space, so x and z mean the same
        // under the tile root and under any other parent.
        go->transform()->position({x, 0, z});
        auto* tile = go->AddComponent<Tile>();
        tile->_id = id;
        // Each pair becomes one requirement, in the order given. An empty price leaves the list
        // empty, which is how the tests ask for a tile that is open from the start.
        for (auto [type, amount] : price)
            tile->_resourceRequirements.push_back(
                std::make_shared<TileResourceRequirement>(TileResourceRequirement{type, amount}));
        auto* ground = platform::GameObject::Create("Unlocked");
        // With false the child keeps its local placement and so sits on the tile; keeping the
        // world placement would leave it at the origin.
        ground->transform()->SetParent(go->transform(), false);
        tile->_unlocked = platform::Ref(ground);
        auto* canvas = platform::GameObject::Create("Locked");
        canvas->transform()->SetParent(go->transform(), false);
        auto* locked = canvas->AddComponent<TileLocked>();
        locked->_canvasGroup = platform::Ref(canvas->AddComponent<platform::CanvasGroup>());
        locked->_canvasGroup->alpha(0.0f);
        auto* resources = platform::GameObject::Create("Resources");
        resources->transform()->SetParent(canvas->transform(), false);
        locked->_resourcesPanel = platform::Ref(resources);
        // The number of panels is independent of the number of prices, so a test can build a tile
        // with fewer panels than requirements.
        for (int i = 0; i < panels; ++i) {
            auto* panel = platform::GameObject::Create("Panel" + std::to_string(i));
            panel->transform()->SetParent(resources->transform(), false);
            auto* text = platform::GameObject::Create("Amount");
            text->transform()->SetParent(panel->transform(), false);
            auto element = std::make_shared<TileLocked::ResourceElement>();
            element->_panel = platform::Ref(panel);
            element->_amountText = platform::Ref(text->AddComponent<platform::Text>());
            // A marker text: a panel that still shows it has not been written to by the game code.
            element->_amountText->text("?");
            element->_resourceImg = platform::Ref(text->AddComponent<platform::Image>());
            locked->_elements.push_back(element);
        }
        tile->_lockedCanvas = platform::Ref(canvas);
        // Without a master this is an empty reference.
        tile->_masterTile = platform::Ref(master);
        go->SetActive(true);
        return tile;
    }

    // The game manager with the rig and, unless none is wanted, the player template.
    GameManager* MakeManager(bool withPlayer = true) {
        auto* go = platform::GameObject::Create("GameManager");
        // Activation is held back until the template, worlds, cameras and tent levels are set.
        go->SetActive(false);
        manager_ = go->AddComponent<GameManager>();
        if (withPlayer)
            manager_->_playerTemplate = platform::Resources::Load<platform::GameObject>("Player");
        manager_->_staticWorld = platform::Ref(staticWorld_);
        manager_->_tileWorld = platform::Ref(tileRoot_->GetComponent<TileWorld>());
        manager_->_playerStart = platform::Ref(playerStart_);
        // The list is copied but its entries are shared pointers, so a test can still change a
        // camera's parameters through cameras_ after this.
        manager_->_cameraParams = cameras_;
        // Three tent levels with growing radii: index 0 has 18, index 1 has 24 and index 2 has 30.
        for (float radius : {18.0f, 24.0f, 30.0f})
            manager_->_tentLvlInfo.push_back(
                std::make_shared<GameManager::TentParams>(GameManager::TentParams{radius}));
        go->SetActive(true);
        return manager_;
    }

    // The soldier spawner, whose template is a bare soldier: no model, no agent.
    AISpawner* MakeSpawner() {
        // The template is switched off once its component is added, so it does not act as a
        // soldier in the scene itself.
        auto* soldier = platform::GameObject::Create("Soldier");
        soldier->AddComponent<BattleAI>();
        soldier->SetActive(false);
        auto* spawner = platform::GameObject::Create("Spawner")->AddComponent<AISpawner>();
        spawner->_footSoldierAITemplate = platform::Ref(soldier);
        return spawner;
    }
    // Where the spawner placed the player's soldiers, in spawn order.
    static std::vector<platform::Vector3> SpawnedAt() {
        // Empty when there is no spawner. Soldiers that are gone are skipped, so the result can be
        // shorter than the spawner's list. The positions are those recorded at the spawn, not
        // where the soldiers stand now.
        std::vector<platform::Vector3> at;
        if (AISpawner* spawner = AISpawner::_pInstance())
            for (const auto& soldier : spawner->_aiSpawned)
                if (soldier) at.push_back(soldier->_startSpawnPos);
        return at;
    }

    // Builds the rig, the tiles and the manager, and runs the start-up job.
    void StartGame() {
        // A manager the test has already made, for example with MakeManager(false), is kept. The
        // frame that follows lets the start-up work run.
        if (!manager_) MakeManager();
        Frames(1);
    }

    std::vector<std::shared_ptr<GameManager::CameraParams>> cameras_;
    // State changes in the order they arrived, with the real time in seconds.
    std::vector<std::pair<GameManager::EGameState, float>> stateEvents_;
    FidelityFacade* fidelity_ = nullptr;
    // The pointers from here to tileRoot_ are null until MakeRig sets them. The fixture does not
    // delete the objects.
    platform::CameraBrain* brain_ = nullptr;
    platform::VirtualCamera* follow_ = nullptr;
    platform::VirtualCamera* front_ = nullptr;
    platform::VirtualCamera* station_ = nullptr;
    FixedWorld* staticWorld_ = nullptr;
    platform::GameObject* playerStart_ = nullptr;
    platform::GameObject* tileRoot_ = nullptr;
    // Null until MakeManager runs; StartGame uses this to decide whether to build one.
    GameManager* manager_ = nullptr;
};
