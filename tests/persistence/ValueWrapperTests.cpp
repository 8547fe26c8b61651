#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "persistence/LocalStoreUtils.h"
#include "persistence/LocalStoreValue.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataTestSupport.h"
#include "persistence/SaveDataValue.h"

namespace {

using ZarvikEngine::LocalStoreValue;
using ZarvikEngine::SaveData::SaveDataFacade;
using ZarvikEngine::SaveData::SaveDataGroup;
using ZarvikEngine::SaveData::SaveDataValue;

struct Counters {
    int sets = 0;
    int getterRuns = 0;
};

// The two wrapper kinds, each over an int key "v" with counted writes.
struct LocalKind {
    using Value = LocalStoreValue<int>;
    static Value Make(Counters& c, int defaultValue) {
        return Value(
            "v",
            [](const std::string& k, int d) {
                return platform::KeyValueStore::Device().GetInt(k, d);
            },
            [&c](const std::string& k, int v) {
                ++c.sets;
                platform::KeyValueStore::Device().SetInt(k, v);
            },
            defaultValue);
    }
    static Value MakeWithGetter(Counters& c) {
        return Value(
            "v",
            [](const std::string& k, int d) {
                return platform::KeyValueStore::Device().GetInt(k, d);
            },
            [&c](const std::string& k, int v) {
                ++c.sets;
                platform::KeyValueStore::Device().SetInt(k, v);
            },
            Value::DGetDefaultValue([&c] {
                ++c.getterRuns;
                return 5;
            }));
    }
    static bool Stored() { return platform::KeyValueStore::Device().HasKey("v"); }
    static void StoreOutside(int v) { platform::KeyValueStore::Device().SetInt("v", v); }
};

struct SaveKind {
    using Value = SaveDataValue<int>;
    static Value Make(Counters& c, int defaultValue) {
        return Value("v", &SaveDataFacade::GetInt, Setter(c), defaultValue);
    }
    static Value MakeWithGetter(Counters& c) {
        return Value("v", &SaveDataFacade::GetInt, Setter(c), Value::DGetDefaultValue([&c] {
                         ++c.getterRuns;
                         return 5;
                     }));
    }
    static bool Stored() { return platform::KeyValueStore::Device().HasKey("v"); }
    static void StoreOutside(int v) { SaveDataFacade::SetInt("v", v); }

private:
    static Value::DSetValue Setter(Counters& c) {
        return Value::DSetValue([&c](const std::string& k, int v, SaveDataGroup* g) {
            ++c.sets;
            SaveDataFacade::SetInt(k, v, g);
        });
    }
};

template <typename Kind>
class ValueWrapperTest : public SaveDataTest {};

using Kinds = ::testing::Types<LocalKind, SaveKind>;
TYPED_TEST_SUITE(ValueWrapperTest, Kinds);

TYPED_TEST(ValueWrapperTest, AMissingKeyReadsAsTheCachedDefault) {
    Counters c;
    auto value = TypeParam::Make(c, 5);
    EXPECT_EQ(value._pValue(), 5);
    value._pValue(5);  // equal to the cached default: nothing is written
    EXPECT_EQ(c.sets, 0);
    EXPECT_FALSE(TypeParam::Stored());
    TypeParam::StoreOutside(9);
    EXPECT_EQ(value._pValue(), 5);  // the cache does not see outside writes
}

TYPED_TEST(ValueWrapperTest, AWriteBeforeAnyReadIsStoredEvenWhenItIsTheDefault) {
    Counters c;
    auto value = TypeParam::Make(c, 5);
    value._pValue(5);
    EXPECT_EQ(c.sets, 1);
    EXPECT_TRUE(TypeParam::Stored());
    value._pValue(5);
    value._pValue(6);
    value._pValue(6);
    EXPECT_EQ(c.sets, 2);
}

TYPED_TEST(ValueWrapperTest, TheDefaultGetterRunsOncePerFill) {
    TypeParam::StoreOutside(3);
    Counters c;
    auto value = TypeParam::MakeWithGetter(c);
    EXPECT_EQ(value._pValue(), 3);
    EXPECT_EQ(value._pValue(), 3);
    EXPECT_EQ(c.getterRuns, 1);  // ran although the key exists: it is the get's argument
    value.Delete();
    EXPECT_FALSE(TypeParam::Stored());
    EXPECT_EQ(value._pValue(), 5);
    EXPECT_EQ(c.getterRuns, 2);
}

TYPED_TEST(ValueWrapperTest, CopiesKeepTheirOwnCaches) {
    Counters c;
    auto first = TypeParam::Make(c, 0);
    EXPECT_EQ(first._pValue(), 0);
    auto second = first;
    second._pValue(7);
    EXPECT_EQ(first._pValue(), 0);
    auto third = first;
    third.Delete();
    EXPECT_EQ(third._pValue(), 0);
    EXPECT_EQ(second._pValue(), 7);
}

class ValueWrapperDetailTest : public SaveDataTest {};

TEST_F(ValueWrapperDetailTest, SaveOnSetFlushesOrSavesOncePerChange) {
    LocalStoreValue<bool> flag("flag", &ZarvikEngine::LocalStoreUtils::GetBool,
                               &ZarvikEngine::LocalStoreUtils::SetBool, false, true);
    flag._pValue(true);
    EXPECT_EQ(Store().PendingChanges(), 0u);
    EXPECT_EQ(Store().GetInt("flag"), 1);
    LocalStoreValue<float> unsaved(
        "f", [](const std::string& k, float d) { return Store().GetFloat(k, d); },
        [](const std::string& k, float v) { Store().SetFloat(k, v); }, 0.0f);
    unsaved._pValue(2.0f);
    EXPECT_GT(Store().PendingChanges(), 0u);

    int saves = 0;
    SaveDataFacade::_pOnSave().Add([&] { ++saves; });
    SaveDataValue<float> timer("t", &SaveDataFacade::GetFloat, &SaveDataFacade::SetFloat, 0.0f,
                               std::string("SAFETIMER"), true);
    timer._pValue(1.5f);
    timer._pValue(1.5f);
    EXPECT_EQ(saves, 1);
    timer.Delete();
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(Store().HasKey("SAFETIMER_t"));
}

TEST_F(ValueWrapperDetailTest, NaNAndAbsentTextsFollowTheValuesOwnEquality) {
    int sets = 0;
    SaveDataValue<float> number(
        "n", &SaveDataFacade::GetFloat,
        SaveDataValue<float>::DSetValue([&](const std::string& k, float v, SaveDataGroup* g) {
            ++sets;
            SaveDataFacade::SetFloat(k, v, g);
        }),
        0.0f);
    number._pValue(std::numeric_limits<float>::quiet_NaN());
    number._pValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(sets, 1);
    EXPECT_TRUE(std::isnan(number._pValue()));

    using Text = std::optional<std::string>;
    SaveDataValue<Text> text("s", &SaveDataFacade::GetString, &SaveDataFacade::SetString,
                             Text(std::nullopt));
    EXPECT_EQ(text._pValue(), std::nullopt);
    text._pValue(std::nullopt);  // two absent texts are equal
    EXPECT_FALSE(Store().HasKey("s"));
    text._pValue(std::string());  // an empty text is not an absent one
    EXPECT_TRUE(Store().HasKey("s"));
}

TEST_F(ValueWrapperDetailTest, AGroupIdIsResolvedOnFirstUse) {
    SaveDataValue<int> lazy("k", &SaveDataFacade::GetInt, &SaveDataFacade::SetInt, 0,
                            std::string("LAZY"));
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("LAZY"), nullptr);
    EXPECT_EQ(lazy._pValue(), 0);
    ASSERT_NE(SaveDataFacade::FindSaveDataGroup("LAZY"), nullptr);
    lazy._pValue(3);
    EXPECT_EQ(Store().GetInt("LAZY_k"), 3);

    SaveDataValue<int> global("k", &SaveDataFacade::GetInt, &SaveDataFacade::SetInt, 0);
    global._pValue(4);
    EXPECT_EQ(global._pGroup(), nullptr);
    EXPECT_EQ(Store().GetInt("k"), 4);

    auto given = SaveDataFacade::CreateSaveDataGroup("GIVEN");
    SaveDataValue<int> bound("k", &SaveDataFacade::GetInt, &SaveDataFacade::SetInt, 0, given);
    bound._pValue(5);
    EXPECT_EQ(Store().GetInt("GIVEN_k"), 5);
}

TEST_F(ValueWrapperDetailTest, AWriteRefusedByTheLockLeavesTheCacheEmpty) {
    SaveDataValue<int> value("k", &SaveDataFacade::GetInt, &SaveDataFacade::SetInt, 1);
    EXPECT_EQ(value._pValue(), 1);
    int holder = 0;
    ASSERT_TRUE(SaveDataFacade::RequestExclusiveAccess(&holder));
    value._pValue(8);
    EXPECT_TRUE(log_.Contains("[SaveDataFacade] SetInt: Save data is locked!"));
    EXPECT_EQ(value._pValue(), 1);  // read again from the store, which has nothing
    SaveDataFacade::ReleaseExclusiveAccess(&holder);
    value._pValue(8);
    EXPECT_EQ(Store().GetInt("k"), 8);

    // A group that cannot be made while locked is not mistaken for the global group.
    SaveDataFacade::SetInt("j", 6);
    ASSERT_TRUE(SaveDataFacade::RequestExclusiveAccess(&holder));
    SaveDataValue<int> inGroup("j", &SaveDataFacade::GetInt, &SaveDataFacade::SetInt, 0,
                               std::string("LATER"));
    EXPECT_EQ(inGroup._pValue(), 0);
    SaveDataFacade::ReleaseExclusiveAccess(&holder);
    EXPECT_EQ(inGroup._pValue(), 0);
    inGroup._pValue(2);
    EXPECT_EQ(Store().GetInt("LATER_j"), 2);
    EXPECT_EQ(Store().GetInt("j"), 6);
}

}  // namespace
