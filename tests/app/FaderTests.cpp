/*
 * Runs the UI faders, the manager that shows colour layers and the hue slider's modifier over
 * simulated frames. A fade sets whether its CanvasGroup takes input at once and moves the alpha
 * over the following frames, and a later fade replaces one still running. The colour modifier
 * listens to a shared slider while enabled and writes the hue into its material. Objects with
 * references to wire are built inactive and switched on last, so their start-up code finds the
 * fields set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HueFader.h"
#include "app/JoystickFader.h"
#include "app/MaterialColorManager.h"
#include "app/MaterialColorModifier.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class FaderTest : public EngineTest {
protected:
    // A fader over a fresh, fully shown group, past its first frame (which hides it).
    template <typename F = HueFader>
    F* MakeFader(const char* name = "Layer") {
        GameObject* go = GameObject::Create(name);
        // Held inactive until _canvasGroup is set; otherwise the fader could start up without its
        // group. The first frame is left to the caller.
        go->SetActive(false);
        auto* group = go->AddComponent<CanvasGroup>();
        auto* fader = go->AddComponent<F>();
        fader->_canvasGroup = Ref(group);
        go->SetActive(true);
        return fader;
    }
    static CanvasGroup* Group(Behaviour* fader) {
        return fader->gameObject()->GetComponent<CanvasGroup>();
    }
};

TEST_F(FaderTest, FadersStartHiddenAndUnclickable) {
    HueFader* hue = MakeFader();
    JoystickFader* joystick = MakeFader<JoystickFader>("Joystick");
    EXPECT_EQ(JoystickFader::_pInstance(), joystick);
    // Activation alone leaves the group shown. Hiding comes with the first frame, so a test that
    // fades earlier would have its fade mixed up with it.
    EXPECT_EQ(Group(hue)->alpha(), 1.0f);
    Frames(1);
    for (Behaviour* f : std::vector<Behaviour*>{hue, joystick}) {
        EXPECT_EQ(Group(f)->alpha(), 0.0f);
        EXPECT_FALSE(Group(f)->interactable());
        EXPECT_FALSE(Group(f)->blocksRaycasts());
    }
}

TEST_F(FaderTest, AFadeOutStopsTakingInputAtOnceWhileItsAlphaFalls) {
    HueFader* fader = MakeFader();
    Frames(1);
    // A duration of 0 takes effect within the call, which the next two assertions rely on: no
    // frame runs in between.
    fader->Fade(1, 0, true);
    ASSERT_EQ(Group(fader)->alpha(), 1.0f);
    ASSERT_TRUE(Group(fader)->interactable());

    fader->FadeOut();
    EXPECT_FALSE(Group(fader)->interactable());
    EXPECT_FALSE(Group(fader)->blocksRaycasts());
    Frames(6);  // 0.1 s
    EXPECT_GT(Group(fader)->alpha(), 0.0f);
    EXPECT_LT(Group(fader)->alpha(), 1.0f);
    // Sixteen frames in all, about 0.27 s, by which the fade out has to be over.
    Frames(10);
    EXPECT_EQ(Group(fader)->alpha(), 0.0f);
}

TEST_F(FaderTest, AnInstantHideDuringAFadeInStaysHidden) {
    JoystickFader* fader = MakeFader<JoystickFader>("Joystick");
    Frames(1);
    fader->Fade(1, 1, true);
    Frames(15);
    ASSERT_GT(Group(fader)->alpha(), 0.0f);
    // The instant hide must also stop the running fade, or that fade would go on writing its
    // rising alpha. 90 frames are 1.5 s, longer than the 1 s it was given.
    fader->Fade(0, 0, false);
    Frames(90);
    EXPECT_EQ(Group(fader)->alpha(), 0.0f);
    EXPECT_FALSE(Group(fader)->interactable());

    // A new fade takes over from a running one.
    fader->Fade(1, 1, true);
    Frames(30);
    fader->Fade(0.25f, 0.25f, true);
    // A second is enough for the 0.25 s fade and for what was left of the old one, so an old fade
    // still running would have pushed the alpha to 1.
    Frames(60);
    EXPECT_FLOAT_EQ(Group(fader)->alpha(), 0.25f);
}

TEST_F(FaderTest, AFaderWithoutAGroupIgnoresFades) {
    auto* fader = GameObject::Create("Bare")->AddComponent<HueFader>();
    // Nothing is wired to _canvasGroup here, and the fade must pass without a warning or an error.
    fader->Fade(1, 0.5f, true);
    Frames(2);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(FaderTest, TheManagerShowsItsLayersOnItsInstance) {
    HueFader* player = MakeFader("Player");
    HueFader* zombie = MakeFader("Zombie");
    HueFader* helper = MakeFader("Helper");
    GameObject* go = GameObject::Create("MaterialColorManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<MaterialColorManager>();
    manager->_playerColorLayer = Ref(player);
    manager->_zombieColorLayer = Ref(zombie);
    go->SetActive(true);
    Frames(1);

    MaterialColorManager::ShowPlayerColorChanger();
    // Input is enabled by the call itself; no frame has run since.
    EXPECT_TRUE(Group(player)->interactable());
    EXPECT_FALSE(Group(zombie)->interactable());
    MaterialColorManager::ShowHelperColorChanger();  // not wired: nothing
    // The layer is read when a show function is called, so wiring it after activation is enough.
    manager->_helperColorLayer = Ref(helper);
    MaterialColorManager::ShowAllColorChangeLayers();
    Frames(70);
    for (HueFader* f : {player, zombie, helper}) {
        EXPECT_EQ(Group(f)->alpha(), 1.0f) << f->name();
        EXPECT_TRUE(Group(f)->interactable()) << f->name();
    }
}

class ColorModifierTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ShaderSource dimmed;
        dimmed.name = "Tests/Dimmed";
        // The test below tells the two materials apart by this property; the other shader it uses
        // lacks it.
        dimmed.properties = {"_ColorDim"};
        Shader::Register(dimmed);
        slider_ = GameObject::Create("Slider")->AddComponent<Slider>();
    }
    MaterialColorModifier* Make(Material* material) {
        GameObject* go = GameObject::Create("Modifier");
        go->SetActive(false);
        auto* m = go->AddComponent<MaterialColorModifier>();
        m->_material = Ref(material);
        // Modifiers made in one test share this slider, so moving it reaches those that are
        // enabled.
        m->slider = Ref(slider_);
        go->SetActive(true);
        return m;
    }
    Slider* slider_ = nullptr;
};

TEST_F(ColorModifierTest, HueSetsTheMainColourAndTheDimColourWhereThereIsOne) {
    Material* dimmed = Material::Create(Shader::Find("Tests/Dimmed"));
    Material* plain = Material::Create(Shader::Find("Lit"));
    ASSERT_TRUE(dimmed->HasProperty("_ColorDim"));
    ASSERT_FALSE(plain->HasProperty("_ColorDim"));

    Make(dimmed)->SetHueFrac(0);
    EXPECT_EQ(dimmed->color(), Color(1, 0, 0, 1));
    // The dim colour has the same hue at half brightness: red 0.5 instead of 1, with alpha still
    // 1.
    EXPECT_EQ(dimmed->GetColor("_ColorDim"), Color(0.5f, 0, 0, 1));

    Make(plain)->SetHueFrac(0);
    EXPECT_EQ(plain->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(plain->GetColor("_ColorDim"), Color::clear()) << "only the main colour changes";
}

TEST_F(ColorModifierTest, TheSliderListenerComesAndGoesWithTheComponent) {
    Material* material = Material::Create(Shader::Find("Lit"));
    MaterialColorModifier* m = Make(material);
    EXPECT_EQ(slider_->onValueChanged().Count(), 1u);
    m->enabled(false);
    EXPECT_EQ(slider_->onValueChanged().Count(), 0u);
    slider_->value(0.5f);
    EXPECT_EQ(material->color(), Color::white()) << "not listening while disabled";
    m->enabled(true);
    // Back to one and not two: enabling again must not add a second listener, or one slider move
    // would be handled twice.
    EXPECT_EQ(slider_->onValueChanged().Count(), 1u);

    // A hue of a third of the circle is pure green.
    slider_->value(1.0f / 3.0f);
    EXPECT_EQ(material->color(), Color(0, 1, 0, 1));

    m->_defaultColor = Color(0, 0, 1, 1);
    m->SetDefaultHUE();
    // Blue lies at 240 of 360 degrees, which is 2/3. The tolerance allows for the hue being
    // computed back from the colour.
    EXPECT_NEAR(slider_->value(), 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(material->color(), Color(0, 0, 1, 1));
}

TEST_F(ColorModifierTest, APressLogsWhatIsUnderThePointer) {
    MaterialColorModifier* m = Make(Material::Create(Shader::Find("Lit")));
    GameObject* under = GameObject::Create("Swatch");
    PointerEventData data;
    data.pointerCurrentRaycast.gameObject = Ref(under);
    data.position = Vector2(10, 123.5f);
    m->OnPointerDown(data);
    // The line holds the name of the object hit and the y position, without the x of 10.
    EXPECT_TRUE(log_.Contains("Mouse Down: Swatch 123.5"));
}

}  // namespace
