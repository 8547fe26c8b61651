#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TentFixture.h"
#include "app/SoundFacade.h"
#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/FakePlayerData.h"
#include "capture/MovementAI.h"
#include "capture/PVPTeamSpawner.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"

// A battle field on a clock of 0.125 s a frame: a 40 x 40 navigation ground, the soldier
// spawner whose template walks on it (agent and mover), a sound facade without effects (each
// effect played logs its missing group), a team site on the enemy tent "Tent_1" at
// (0, 0, 14), a walled pen at (12, 0, -12), and the game manager with its player at
// (0, 0, -4). The random is seeded.
class BattleTest : public TentTest {
protected:
    using E = GlobalDefines::EInfantryType;
    using Vector3 = platform::Vector3;

    void SetUp() override {
        TentTest::SetUp();
        platform::Random::InitState(7);
        Box("Field", {0, -0.5f, 0}, {40, 1, 40});
        // A pen at (12, 0, -12) that no path leaves.
        Box("PenNorth", {12, 1, -10}, {5, 2, 1});
        Box("PenSouth", {12, 1, -14}, {5, 2, 1});
        Box("PenWest", {10, 1, -12}, {1, 2, 5});
        Box("PenEast", {14, 1, -12}, {1, 2, 5});
        platform::GameObject::Create("Surface")->AddComponent<platform::NavMeshSurface>();
        platform::GameObject::Create("SoundFacade")->AddComponent<SoundFacade>();
        spawner_ = platform::GameObject::Create("Spawner")->AddComponent<AISpawner>();
        spawner_->_footSoldierAITemplate = platform::Ref(SoldierTemplate());
        tent_ = BuildTent("Tent_1", {0, 0, 14}, 1, {.site = true});
        site_ = tent_->gameObject()->GetComponent<PVPTeamSpawner>();
        for (const auto& team : site_->_teamDatas) {
            team->playerColor = platform::Color(0.85f, 0.2f, 0.2f, 1);
            team->playerName = "Brannoc";
        }
    }

    static platform::GameObject* Box(const std::string& name, const Vector3& at,
                                     const Vector3& size) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->position(at);
        go->AddComponent<platform::BoxCollider>()->size(size);
        return go;
    }

    // A soldier with an agent and a mover, inactive as templates are.
    static platform::GameObject* SoldierTemplate() {
        auto* go = platform::GameObject::Create("Soldier");
        go->SetActive(false);
        auto* agent = go->AddComponent<platform::NavMeshAgent>();
        // Brisk, and quick to brake on the coarse clock: no overshooting a formation point.
        agent->speed(5.0f);
        agent->acceleration(40.0f);
        auto* mover = go->AddComponent<MovementAI>();
        mover->_navAgent = platform::Ref(agent);
        auto* soldier = go->AddComponent<BattleAI>();
        soldier->_navMeshAgent = platform::Ref(agent);
        soldier->_movementAi = platform::Ref(mover);
        return go;
    }

    // Every team definition gets the members; the game starts and the tent makes its team.
    Player* StartWithTeam(std::vector<PVP::FakePlayerData::GroupComposition> members) {
        for (const auto& team : site_->_teamDatas) team->_FollowerGroupComposition = members;
        player_ = StartAndSetUp(5);
        if (player_) player_->AssignTent(tent_);
        return player_;
    }

    // The player's soldiers, made by the spawner without the drop-in animation.
    std::vector<BattleAI*> AddSoldiers(const std::vector<Vector3>& at) {
        std::vector<BattleAI*> made;
        for (const Vector3& p : at) {
            AISpawner::SpawnPVPMan(E::FOOT_SOLDIER, p, nullptr, false);
            made.push_back(spawner_->_aiSpawned.back().get());
        }
        return made;
    }

    // n soldiers in a row behind the player.
    std::vector<BattleAI*> AddSoldiers(int n) {
        std::vector<Vector3> at;
        for (int i = 0; i < n; ++i) at.push_back({-3.0f + 3.0f * static_cast<float>(i), 0, -6});
        return AddSoldiers(at);
    }

    // Frames until the condition holds; the frames taken, or -1.
    template <typename F>
    int FramesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }

    // A formation order as the soldier logged it: its point, where it walks, and whether
    // it prepares to fight.
    struct Order {
        Vector3 point, target;
        bool prepare = false;
    };
    std::vector<Order> OrdersSince(std::size_t from) const {
        std::vector<Order> orders;
        const std::string pointKey = " formation target pos: (";
        const std::string targetKey = "_movementAi.SetDestination((";
        const auto& lines = log_.Lines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string& m = lines[i].message;
            if (std::size_t at = m.find(pointKey); at != std::string::npos) {
                Order o;
                std::sscanf(m.c_str() + at + pointKey.size(), "%f, %f, %f", &o.point.x, &o.point.y,
                            &o.point.z);
                o.prepare = m.find("prepareToFight:True") != std::string::npos;
                orders.push_back(o);
            } else if (std::size_t at2 = m.find(targetKey);
                       at2 != std::string::npos && !orders.empty()) {
                Vector3& t = orders.back().target;
                std::sscanf(m.c_str() + at2 + targetKey.size(), "%f, %f, %f", &t.x, &t.y, &t.z);
            }
        }
        return orders;
    }

    static constexpr float FRAME = 0.125f;

    AISpawner* spawner_ = nullptr;
    Tent* tent_ = nullptr;
    PVPTeamSpawner* site_ = nullptr;
    Player* player_ = nullptr;
};
