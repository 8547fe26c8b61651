/*
 * Checks three small holders of object references: a registry slot per type, a slot that is
 * claimed and then released by its holder, and a weak reference. Each test puts a ScreenService on
 * a fresh game object, stores it, then replaces or destroys it and reads the holder back. Facades
 * is reached through static calls, so its slot is shared by type, while the other holders are
 * local variables. Warnings are read from the fixture's log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Facades.h"
#include "foundation/NullableWeakRef.h"
#include "foundation/Singleton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace FoundationTests {
class ScreenService : public Behaviour {};
VEMLAK_REGISTER_TYPE(ScreenService, "ScreenService", "FoundationTests.UI.ScreenService") {}
}  // namespace FoundationTests

namespace {

using FoundationTests::ScreenService;

// Ends with the full name given in the type registration above, so a change to that registration
// has to be made here too.
constexpr const char* kOverwritten =
    "Overwritten pre-existing singleton reference for FoundationTests.UI.ScreenService";

class SmallHoldersTest : public EngineTest {
protected:
    ScreenService* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<ScreenService>();
    }
};

TEST_F(SmallHoldersTest, FacadesWarnOnlyWhenOverwritingAndRegisteringNoneClears) {
    ScreenService* a = Make("a");
    ScreenService* b = Make("b");
    EXPECT_FALSE(Facades<ScreenService>::Instance());

    Facades<ScreenService>::Register(a);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
    Facades<ScreenService>::Register(b);
    EXPECT_EQ(log_.Messages(LogType::Warning), std::vector<std::string>{kOverwritten});
    EXPECT_EQ(Facades<ScreenService>::Instance().get(), b);

    Facades<ScreenService>::Register(nullptr);
    EXPECT_EQ(log_.Count(kOverwritten), 1u);
    EXPECT_FALSE(Facades<ScreenService>::Instance());
    Facades<ScreenService>::Register(a);
    EXPECT_EQ(log_.Count(kOverwritten), 1u) << "an emptied slot takes a value quietly";
}

TEST_F(SmallHoldersTest, FacadesDestroyedRegistrantReadsNoneButStillCountsForTheWarning) {
    ScreenService* a = Make("a");
    Facades<ScreenService>::Register(a);
    // Destruction is deferred, so a frame has to pass before the slot reads as empty.
    Object::Destroy(a->gameObject());
    Frames(1);
    EXPECT_FALSE(Facades<ScreenService>::Instance()) << "never a dangling facade";

    // The slot already reads as none here, yet the warning appears: it depends on a value having
    // been registered and not cleared, not on that value being alive.
    Facades<ScreenService>::Register(Make("b"));
    EXPECT_EQ(log_.Count(kOverwritten), 1u);
}

TEST_F(SmallHoldersTest, SingletonSlotIsTakenWhenEmptyAndGivenUpOnlyByItsHolder) {
    ScreenService* a = Make("a");
    ScreenService* b = Make("b");
    ZarvikEngine::Singleton<ScreenService> slot;
    EXPECT_FALSE(slot._pExists());
    EXPECT_FALSE(slot.Set(nullptr));
    EXPECT_TRUE(slot.Set(a));
    EXPECT_FALSE(slot.Set(b));
    EXPECT_EQ(slot._pInstance(), a);
    EXPECT_FALSE(slot.Unset(b));
    EXPECT_FALSE(slot.Unset(nullptr));
    EXPECT_TRUE(slot.Unset(a));
    EXPECT_FALSE(slot._pExists());

    slot._pInstance(b);
    EXPECT_EQ(slot._pInstance(), b);
    slot._pInstance(a);
    EXPECT_EQ(slot._pInstance(), b) << "the property setter does not overwrite";
    // Null passed to the setter empties the slot whoever holds it, although Unset(nullptr) was
    // refused above.
    slot._pInstance(nullptr);
    EXPECT_FALSE(slot._pExists());

    // Any slot, and a destroyed holder leaves it free.
    Ref<ScreenService> other;
    EXPECT_TRUE(ZarvikEngine::Singleton<ScreenService>::Set(other, a));
    Object::DestroyImmediate(a->gameObject());
    EXPECT_TRUE(ZarvikEngine::Singleton<ScreenService>::Set(other, b));
    EXPECT_EQ(other.get(), b);
}

TEST_F(SmallHoldersTest, NullableWeakRefReadsNoneUntilAssignedAndAfterItsTargetIsGone) {
    NullableWeakRef<ScreenService> object;
    EXPECT_EQ(object._pTarget(), nullptr);
    ScreenService* a = Make("a");
    object._pTarget(a);
    EXPECT_EQ(object._pTarget(), a);
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(object._pTarget(), nullptr);
    // The same reference can be assigned again after its first target has died.
    ScreenService* b = Make("b");
    object._pTarget(b);
    EXPECT_EQ(object._pTarget(), b);
    object._pTarget(nullptr);
    EXPECT_EQ(object._pTarget(), nullptr);

    NullableWeakRef<std::string> plain;
    EXPECT_EQ(plain._pTarget(), nullptr);
    auto text = std::make_shared<std::string>("kept");
    plain._pTarget(text);
    EXPECT_EQ(plain._pTarget(), text);
    // This drops the last strong owner, so a strong copy inside the holder would show up as a
    // non-null target.
    text.reset();
    EXPECT_EQ(plain._pTarget(), nullptr) << "does not keep its target alive";
}

}  // namespace
