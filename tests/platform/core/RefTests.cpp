#include <gtest/gtest.h>

#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A pointer becomes a reference only when asked; none and other references still convert.
static_assert(!std::is_convertible_v<GameObject*, Ref<GameObject>>);
static_assert(std::is_constructible_v<Ref<GameObject>, GameObject*>);
static_assert(std::is_convertible_v<std::nullptr_t, Ref<GameObject>>);
static_assert(std::is_convertible_v<Ref<GameObject>, Ref<Object>>);

// The check is compiled into debug builds only; a release build dereferences unchecked.
#ifndef NDEBUG
using RefDeathTest = EngineTest;

TEST_F(RefDeathTest, DereferencingADeadOrEmptyReferenceStopsWithTheTypeName) {
    GameObject* go = GameObject::Create("Doomed");
    Ref<GameObject> ref(go);
    EXPECT_EQ(ref->name(), "Doomed");
    EXPECT_EQ(&*ref, go);
    Object::Destroy(go);
    Frames(1);
    ASSERT_FALSE(ref);
    EXPECT_DEATH((void)ref->name(), "Ref<platform\\.GameObject>: '->' on a destroyed object");
    EXPECT_DEATH((void)*ref, "Ref<platform\\.GameObject>: '\\*' on a destroyed object");
    Ref<GameObject> empty;
    EXPECT_DEATH((void)empty->name(), "Ref<platform\\.GameObject>: '->' on an empty reference");
}
#endif

}  // namespace
