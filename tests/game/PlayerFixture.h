#pragma once

#include <string>

#include "GameWorldFixture.h"
#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "game/Player.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

// The game world on a clock of 0.125 s a frame (exact in binary), with tiles that carry
// the trigger box the player's rays look for, and a player that is a real Player.
class PlayerTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        WriteContent("resources/Player.json",
                     R"({"object": {"name": "Player", "tag": "Player",
                         "components": [{"type": "Player"}]}})");
        platform::EngineOptions options;
        options.frameSeconds = 0.125f;
        StartEngine(options);
        platform::SceneManager::LoadScene("Start");
        MakeFidelity(false);
    }

    Tile* MakeBoxedTile(const std::string& id, float x, float z, std::vector<Requirement> price) {
        Tile* tile = MakeTile(id, x, z, std::move(price));
        auto* box = tile->gameObject()->AddComponent<platform::BoxCollider>();
        box->size({6.65f, 3.0f, 6.65f});
        box->isTrigger(true);
        tile->gameObject()->layer(6);
        return tile;
    }

    // A player outside the game manager: no walking behaviour runs it.
    Player* MakeLoosePlayer(const platform::Vector3& at = {}) {
        auto* go = platform::GameObject::Create("Player");
        go->tag("Player");
        go->transform()->position(at);
        return go->AddComponent<Player>();
    }

    Tent* MakeTent(const std::string& name, const platform::Vector3& at, int id,
                   bool captured = false) {
        // Inactive while its fields are set, as a scene loads it: the tent loads at creation.
        auto* go = platform::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->position(at);
        auto* tent = go->AddComponent<Tent>();
        tent->ID = id;
        tent->_capturedByPlayer = captured;
        go->SetActive(true);
        return tent;
    }

    // One of the player's soldiers, without model or agent, made by the spawner.
    BattleAI* AddSoldier() {
        AISpawner* spawner = AISpawner::_pInstance();
        if (!spawner) spawner = MakeSpawner();
        AISpawner::SpawnPVPMan(GlobalDefines::EInfantryType::FOOT_SOLDIER, {}, nullptr, false);
        return spawner->_aiSpawned.back().get();
    }
};
