/*
 * Builds complete tents in code, so that tests can run them without a scene file. A test first
 * calls BuildTent for each tent it wants, then StartAndSetUp, which makes the rig and manager,
 * starts the game and runs frames while the tents set themselves up. Tents built without a camp of
 * their own share one that is made on first use. The materials made in SetUp are shared by the
 * tents of a test and kept in members, so a renderer's look can be checked by comparing pointers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "capture/FakePlayerData.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "capture/TentUpgrader.h"
#include "game/PlayerFixture.h"
#include "game/ResourceStackItem.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Tents as the game scene holds them: under a tagged camp, with an enemy body, level
// visuals, a circle effect with area and perimeter, an item holder and an upgrader.
class TentTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // One material for each look. The three enemy ones start on the renderers; the grey one
        // and the two player ones are only handed to the tent, for it to swap in.
        enemyBody_ = Mat("EnemyBody");
        enemyArea_ = Mat("EnemyArea");
        enemyDots_ = Mat("EnemyDots");
        grey_ = Mat("Grey");
        playerArea_ = Mat("PlayerArea");
        playerDots_ = Mat("PlayerDots");
    }

    // The defaults describe an enemy tent of level 1 with an upgrader and no team site; a test
    // names just what differs, as in {.captured = true}.
    struct Options {
        int lvl = 1;
        bool captured = false;
        bool neutral = false;
        int visuals = 3;
        bool upgrader = true;
        bool site = false;
        std::vector<int> prices{5, 12, 19};
    };

    platform::Material* Mat(const std::string& name) {
        return platform::Material::Create(platform::Shader::Find("Unlit/Color"), name);
    }

    platform::GameObject* Child(platform::GameObject* parent, const std::string& name) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    platform::MeshRenderer* Renderer(platform::GameObject* parent, const std::string& name,
                                     platform::Material* material) {
        auto* r = Child(parent, name)->AddComponent<platform::MeshRenderer>();
        r->sharedMaterial(material);
        return r;
    }

    platform::GameObject* Camp(const std::string& tag = "Camp") {
        auto* camp = platform::GameObject::Create(tag + "s");
        camp->tag(tag);
        return camp;
    }

    // A camp passed in is used for this tent alone and is not remembered; without one, camp_ is
    // created once and reused by later calls.
    Tent* BuildTent(const std::string& name, const platform::Vector3& at, int id, Options o,
                    platform::GameObject* camp = nullptr) {
        if (!camp) camp = camp_ ? camp_ : (camp_ = Camp());
        auto* go = platform::GameObject::Create(name);
        // Inactive until the last reference is wired, so the components do not come alive with
        // half of their fields empty. Anything added to the tent here belongs before the
        // SetActive(true) at the end.
        go->SetActive(false);
        go->tag("Tent");
        go->transform()->SetParent(camp->transform(), false);
        // Set as a world position after parenting, so the tent stands at the given point wherever
        // its camp is.
        go->transform()->position(at);
        auto* tent = go->AddComponent<Tent>();
        tent->ID = id;
        tent->_lvl = o.lvl;
        tent->_capturedByPlayer = o.captured;
        tent->_isNeutral = o.neutral;
        auto* body = Child(go, "EnemyBody");
        tent->_mainTentMeshRend = platform::Ref(Renderer(body, "BodyMesh", enemyBody_));
        // Index 0 holds the visual named Lvl1. They all start hidden, which leaves it to the tent
        // to show the right one.
        for (int i = 0; i < o.visuals; ++i) {
            auto* visual = Child(go, "Lvl" + std::to_string(i + 1));
            visual->SetActive(false);
            tent->_tentVisualByLvl.push_back(platform::Ref(visual));
        }
        auto* fx = Child(go, "CircleFX");
        tent->_ropeAreaRadiusFX = platform::Ref(fx);
        tent->_radiusSphereMeshRend = platform::Ref(Renderer(fx, "Area", enemyArea_));
        tent->_dottedRadiusMeshRend = platform::Ref(Renderer(fx, "Dots", enemyDots_));
        tent->_greyscaleTentMaterial = platform::Ref(grey_);
        tent->_playerTentSphereMaterial = platform::Ref(playerArea_);
        tent->_playerTentDottedPerimeterMaterial = platform::Ref(playerDots_);
        auto* trigger = go->AddComponent<platform::SphereCollider>();
        trigger->isTrigger(true);
        tent->_triggerSphere = platform::Ref(trigger);
        tent->_items = platform::Ref(Child(go, "Items"));
        tent->_fightDirOffset = {0, 0, -1};
        // Added only on request, since a site brings an enemy team into play, which tests of the
        // tent alone do not want.
        if (o.site) {
            auto* site = go->AddComponent<PVPTeamSpawner>();
            for (int i = 0; i < 3; ++i) {
                // The world takes ownership through the unique_ptr, so the site's list merely
                // refers to the data. The three assets keep their default contents; a test that
                // needs a certain team fills them in.
                auto* team =
                    platform::World::Current().AdoptAsset(std::make_unique<PVP::FakePlayerData>());
                site->_teamDatas.push_back(platform::Ref(static_cast<PVP::FakePlayerData*>(team)));
            }
        }
        if (o.upgrader) {
            auto* up = Child(go, "Upgrader");
            auto* upgrader = up->AddComponent<TentUpgrader>();
            // The price list is copied from the options, so tents with different prices can stand
            // side by side.
            upgrader->_resourceRequiredForLvl = o.prices;
            upgrader->_circle = platform::Ref(Child(up, "Circle"));
            upgrader->_progressSlider =
                platform::Ref(Child(up, "Slider")->AddComponent<platform::Slider>());
            upgrader->_progressFillBar = platform::Ref(Child(up, "Fill"));
            upgrader->_progressText =
                platform::Ref(Child(up, "Progress")->AddComponent<platform::Text>());
            upgrader->_lvlTitleText =
                platform::Ref(Child(up, "Title")->AddComponent<platform::Text>());
            upgrader->_lvlValueText =
                platform::Ref(Child(up, "Value")->AddComponent<platform::Text>());
        }
        go->SetActive(true);
        return tent;
    }

    // A tagged stand-alone contact without a Player component, for trigger calls that need no real
    // player.
    platform::Collider* PlayerCollider() {
        auto* go = platform::GameObject::Create("PlayerContact");
        go->tag("Player");
        return go->AddComponent<platform::BoxCollider>();
    }

    TentUpgrader* UpgraderOf(const Tent* tent) {
        // The upgrader sits on a child object, and true includes inactive children, so it is found
        // even while it is hidden.
        return tent->gameObject()->GetComponentInChildren<TentUpgrader>(true);
    }

    // Rig, manager and player, then the tents' staggered set-ups.
    Player* StartAndSetUp(int seconds = 5) {
        MakeRig();
        MakeManager();
        StartGame();
        // Eight frames make a second, 0.125 s each. The default of 5 runs 40 frames; 0 returns
        // straight after the start.
        Frames(seconds * 8);
        // Null if the manager's player is not a Player, so callers should assert on the result
        // before using it.
        return dynamic_cast<Player*>(GameManager::_pPlayer());
    }

    platform::GameObject* camp_ = nullptr;
    platform::Material* enemyBody_ = nullptr;
    platform::Material* enemyArea_ = nullptr;
    platform::Material* enemyDots_ = nullptr;
    platform::Material* grey_ = nullptr;
    platform::Material* playerArea_ = nullptr;
    platform::Material* playerDots_ = nullptr;
};
