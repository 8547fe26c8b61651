#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "capture/Rope.h"
#include "capture/WrappableGroup.h"
#include "capture/WrappableObj.h"
#include "foundation/TemplatePool.h"
#include "game/ReactBounce.h"
#include "platform/core/Resources.h"
#include "platform/physics/SphereCollider.h"

// The game world with its player, item pools for wood and rock, and a home tent at the
// origin holding a rope (its two ends) and an item holder; wrap groups are made on demand,
// each member a root with a "Visual" child that carries its collider on layer 11. The
// tent rebuilds its rope from a template of the two ends alone ("PlainRope"), which the
// tent's own rope update leaves alone; "ControlledRope" adds a length control and
// "BuiltRope" the solver and the builder.
class WrapTest : public PlayerTest {
protected:
    using EResourceType = GlobalDefines::EResourceType;

    void SetUp() override {
        PlayerTest::SetUp();
        MakeRig();
        MakeManager();
        for (EResourceType type : {EResourceType::WOOD, EResourceType::ROCK}) {
            auto* item = platform::GameObject::Create("Item");
            item->SetActive(false);
            auto* poolObj = platform::GameObject::Create("ItemPool");
            auto* pool = poolObj->AddComponent<TemplatePool>();
            pool->_templates.push_back({platform::Ref(item), 4});
            pool->_onInstantiateFailed = TemplatePool::EInstantiateFailedPolicy::GROW_BY_ONE;
            pool->_isGrowOk = true;
            auto params = std::make_shared<GameManager::ResourceParams>();
            params->_resourceType = type;
            params->_templatePool = platform::Ref(pool);
            manager_->_resourceParams.push_back(params);
            pool->Initialize();
        }
        StartGame();
        player_ = dynamic_cast<Player*>(GameManager::_pPlayer());
        ASSERT_NE(player_, nullptr);
        tent_ = MakeTent("Tent", {0, 0, 0}, 0);
        auto* items = platform::GameObject::Create("Items");
        items->transform()->SetParent(tent_->transform(), false);
        tent_->_items = platform::Ref(items);
        WriteContent("resources/PlainRope.json", RopeTemplate(ERopeKind::PLAIN));
        WriteContent("resources/ControlledRope.json", RopeTemplate(ERopeKind::CONTROLLED));
        WriteContent("resources/BuiltRope.json", RopeTemplate(ERopeKind::BUILT));
        tent_->_tentRopeTemplate = platform::Resources::Load<platform::GameObject>("PlainRope");
        player_->AssignTent(tent_);
        PlacePlayer({0, 0, -6});
        // The player's first tent search, a second in, resets the tent's rope; the tests
        // start after it with a rope of their own.
        Frames(10);
        tent_->RemoveRope();
        rope_ = MakeRope(tent_);
        log_.Clear();
    }

    Rope* MakeRope(Tent* tent) {
        auto* go = platform::GameObject::Create("TentRope");
        go->transform()->SetParent(tent->transform(), false);
        auto* front = platform::GameObject::Create("FrontEnd");
        front->transform()->SetParent(go->transform(), false);
        front->transform()->localPosition({0, 0.5f, -1.6f});
        auto* back = platform::GameObject::Create("BackEnd");
        back->transform()->SetParent(go->transform(), false);
        back->transform()->localPosition({0, 0.5f, -3.0f});
        auto* rope = go->AddComponent<Rope>();
        rope->FrontEnd = platform::Ref(front);
        rope->BackEnd = platform::Ref(back);
        rope->SetTent(tent);
        tent->_tentRope = platform::Ref(rope);
        return rope;
    }

    enum class ERopeKind { PLAIN, CONTROLLED, BUILT };

    // A rope template with the two ends: alone (the tent's rope update leaves it alone),
    // with a length control but no physics, or with a solver and a builder.
    static std::string RopeTemplate(ERopeKind kind) {
        std::string children =
            R"({"id": 1, "name": "FrontEnd", "position": [0, 0.5, -1.6]},
               {"id": 2, "name": "BackEnd", "position": [0, 0.5, -3]})";
        if (kind == ERopeKind::CONTROLLED)
            children += R"(, {"id": 9, "name": "Length",
                             "components": [{"id": 10, "type": "RopeLengthController"}]})";
        if (kind == ERopeKind::BUILT)
            children +=
                R"(, {"id": 4, "name": "RopeSolver", "components": [{"id": 3, "type": "RopeSolver",
                      "fields": {"iterations": 4, "collisionLayers": 2049}}]},
                   {"id": 7, "name": "Builder", "components": [{"id": 5,
                      "type": "RopeBetweenTwoPoints", "fields": {"start": {"ref": 1},
                      "end": {"ref": 2}, "solver": {"ref": 3}}}]})";
        const std::string maker = kind == ERopeKind::BUILT ? R"(, "_ropeMaker": {"ref": 5})" : "";
        return R"({"object": {"name": "TentRope", "components": [{"id": 8, "type": "Rope",
                   "fields": {"FrontEnd": {"ref": 1}, "BackEnd": {"ref": 2})" +
               maker + R"(}}], "children": [)" + children + "]}}";
    }

    // Follows the tent's rope: true when the tent has built a new one since the last call.
    bool RopeRebuilt() {
        Rope* now = tent_->_pRope();
        const bool rebuilt = now && now != rope_;
        rope_ = now;
        return rebuilt;
    }

    void PlacePlayer(const platform::Vector3& at) { player_->transform()->position(at); }

    WrappableObj* MakeMember(platform::Transform* parent, const std::string& name,
                             const platform::Vector3& local, EResourceType type,
                             bool withBounce = false) {
        auto* go = platform::GameObject::Create(name);
        go->layer(11);
        go->transform()->SetParent(parent, false);
        go->transform()->localPosition(local);
        auto* visual = platform::GameObject::Create("Visual");
        visual->layer(11);
        visual->transform()->SetParent(go->transform(), false);
        visual->AddComponent<platform::SphereCollider>()->radius(0.4f);
        if (withBounce) visual->AddComponent<ReactBounce>();
        auto* obj = go->AddComponent<WrappableObj>();
        obj->_dropResource = type;
        obj->_visual = platform::Ref(visual);
        return obj;
    }

    // A group at the centre with members on a circle of radius 1.2, registered after a frame.
    WrappableGroup* MakeGroup(const std::string& name, const platform::Vector3& centre, int members,
                              EResourceType type = EResourceType::WOOD) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->position(centre);
        auto* group = go->AddComponent<WrappableGroup>();
        for (int i = 0; i < members; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(members);
            MakeMember(go->transform(), name + "_" + std::to_string(i),
                       {1.2f * std::cos(a), 0.0f, 1.2f * std::sin(a)}, type);
        }
        Frames(1);
        return group;
    }

    static platform::Collider* ColliderOf(const WrappableObj* obj) {
        return obj->_visual->GetComponent<platform::Collider>();
    }

    // A contact report touching the given members at a distance.
    static void Report(WrappableGroup* group, const std::vector<WrappableObj*>& touched,
                       float distance = 0.1f) {
        std::vector<platform::RopeContact> contacts;
        for (WrappableObj* obj : touched) {
            platform::RopeContact c;
            c.collider_ = platform::Ref(ColliderOf(obj));
            c.distance = distance;
            contacts.push_back(c);
        }
        group->OnSolverContacts(nullptr, contacts);
    }

    static WrappableObj* Member(WrappableGroup* group, int i) {
        return group->_pWrappables().at(static_cast<std::size_t>(i)).get();
    }

    int ItemsHeld() const { return tent_->_pItemParent()->childCount(); }

    Player* player_ = nullptr;
    Tent* tent_ = nullptr;
    Rope* rope_ = nullptr;
};
