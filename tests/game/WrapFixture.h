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
#include "platform/physics/SphereCollider.h"

// The game world with its player, item pools for wood and rock, and a home tent at the
// origin holding a rope (its two ends) and an item holder; wrap groups are made on demand,
// each member a root with a "Visual" child that carries its collider on layer 11.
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
        rope_ = MakeRope(tent_);
        player_->AssignTent(tent_);
        PlacePlayer({0, 0, -6});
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
