/*
 * Builds a complete camera rig in a fresh world for each test that derives from it. SetUp starts
 * the engine with the options the derived class chooses, creates the cameras and their targets,
 * and wires them into the manager last. One frame then runs, so a test body begins with the rig
 * already settled. The members are plain pointers to objects in the engine's world, and the
 * fixture deletes none of them.
 */
#pragma once

#include "app/CameraManager.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraAim.h"
#include "platform/camera/VirtualCameraFollow.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

// The game's camera rig: the main camera with its brain, a map camera (framing body), a
// third-person camera (follow body and aim) and an intro camera, and the camera manager
// over them. The map camera is live, as after the switch to it.
class CameraRigTest : public EngineTest {
protected:
    // The framing body starts with these two values, so tests can state expected changes relative
    // to them.
    static constexpr float kBaseDistance = 60.0f;
    static constexpr float kBaseXDamping = 0.5f;

    // The base SetUp already starts an engine; this starts another with Options(). The rig must
    // come after it, so that its objects belong to the engine under test.
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(Options());
        BuildRig();
    }

    // Override to change engine settings such as the frame length. It is called from SetUp, not
    // the constructor, so the override is reached.
    virtual platform::EngineOptions Options() { return {}; }

    void BuildRig() {
        using namespace platform;
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag("MainCamera");
        camera_ = cameraObject->AddComponent<Camera>();
        brain_ = cameraObject->AddComponent<CameraBrain>();
        // A cut takes no time, so a switch of camera is not spread over a blend.
        brain_->_defaultBlendStyle = CameraBlendDefinition::Style::Cut;
        player_ = GameObject::Create("Player")->transform();

        map_ = GameObject::Create("MapCam")->AddComponent<VirtualCamera>();
        // The other two virtual cameras have priority 0, so the brain picks this one.
        map_->priority(1);
        map_->follow(player_);
        framing_ = map_->gameObject()->AddComponent<VirtualCameraFraming>();
        framing_->cameraDistance(kBaseDistance);
        framing_->xDamping(kBaseXDamping);
        framing_->trackedObjectOffset({0, 1, 0});

        third_ = GameObject::Create("ThirdPersonCam")->AddComponent<VirtualCamera>();
        third_->priority(0);
        follow_ = third_->gameObject()->AddComponent<VirtualCameraFollow>();
        follow_->followOffset({0, 2, -10});
        aim_ = third_->gameObject()->AddComponent<VirtualCameraAim>();

        intro_ = GameObject::Create("IntroCam")->AddComponent<VirtualCamera>();
        intro_->priority(0);
        secondary_ = GameObject::Create("Secondary")->transform();

        auto* managerObject = GameObject::Create("CameraManager");
        // Inactive while its references are filled in, so the manager does not wake with empty
        // ones.
        managerObject->SetActive(false);
        manager_ = managerObject->AddComponent<CameraManager>();
        manager_->_brain = Ref(brain_);
        manager_->_mapCamera = Ref(map_);
        manager_->_thirdPersonCamera = Ref(third_);
        manager_->_thirdPersonIntroZombieCamera = Ref(intro_);
        manager_->_mainTarget = Ref(player_);
        manager_->_secondaryTarget = Ref(secondary_);
        managerObject->SetActive(true);
        // Lets the brain choose its live camera before the test body runs.
        Frames(1);
    }

    platform::Camera* camera_ = nullptr;
    platform::CameraBrain* brain_ = nullptr;
    platform::Transform* player_ = nullptr;
    platform::Transform* secondary_ = nullptr;
    platform::VirtualCamera* map_ = nullptr;
    platform::VirtualCamera* third_ = nullptr;
    platform::VirtualCamera* intro_ = nullptr;
    platform::VirtualCameraFraming* framing_ = nullptr;
    platform::VirtualCameraFollow* follow_ = nullptr;
    platform::VirtualCameraAim* aim_ = nullptr;
    CameraManager* manager_ = nullptr;
};
