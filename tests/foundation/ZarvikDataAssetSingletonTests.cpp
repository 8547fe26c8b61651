/*
 * Checks how a data asset singleton finds its instance: first a resource named after the type,
 * then the list held by the scene's reference object, and last an empty instance made with a
 * warning. Resource and scene files are written into the test's content folder before the first
 * lookup, since the result is then kept. Other tests use the reference object directly and follow
 * its list as it is handed over into a cache that lasts until the object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ZarvikDataAssetReference.h"
#include "foundation/ZarvikDataAssetSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace FoundationTests {

class LookupTable : public ZarvikDataAssetSingleton<LookupTable> {
public:
    // Shared by all instances and outliving a test, so the fixture sets it back to 0. The member
    // counter below tells whether one particular instance was initialised more than once.
    static inline int initialisations = 0;
    int level = 0;
    int ownInitialisations = 0;
    void Initialise() override {
        ++initialisations;
        ++ownInitialisations;
    }
};
VEMLAK_REGISTER_TYPE(LookupTable, "LookupTable", "FoundationTests.LookupTable") {
    type.Base<DataAsset>().Field("level", &LookupTable::level);
}

// A plain data asset without singleton lookup, so the tests can reach it just through the
// reference list.
class OtherTable : public DataAsset {
public:
    int size = 0;
};
VEMLAK_REGISTER_TYPE(OtherTable, "OtherTable", "FoundationTests.OtherTable") {
    type.Base<DataAsset>().Field("size", &OtherTable::size);
}

}  // namespace FoundationTests

namespace {

using FoundationTests::LookupTable;
using FoundationTests::OtherTable;

// Compared as a whole string, so a change to the wording or to the registered full name breaks the
// tests that count this warning.
constexpr const char* kNotFound =
    "ZarvikDataAssetSingleton instance of type [FoundationTests.LookupTable] couldn't be "
    "found. Does it exist? Is it in a Resources folder, or has it been added to the "
    "ZarvikDataAssetReference?";

class DataAssetSingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LookupTable::initialisations = 0;
    }

    // A scene whose reference object lists the two tables under names that are not the
    // singleton's own resource name.
    void LoadSceneWithReference() {
        WriteContent("resources/Config/Tables.json",
                     R"({"type": "LookupTable", "fields": {"level": 5}})");
        WriteContent("resources/Config/Other.json",
                     R"({"type": "OtherTable", "fields": {"size": 9}})");
        WriteContent("scenes/build.json", R"({"scenes": ["WithReference"]})");
        WriteContent("scenes/WithReference.json", R"({"objects": [
          {"name": "references", "components": [{"type": "ZarvikDataAssetReference",
            "fields": {"_dataAssets": [{"resource": "Config/Tables"},
                                       {"resource": "Config/Other"}]}}]}]})");
        ASSERT_TRUE(SceneManager::LoadScene("WithReference"));
    }
};

TEST_F(DataAssetSingletonTest, ResourceNamedAfterTheTypeIsTheInstanceInitialisedOnce) {
    WriteContent("resources/LookupTable.json",
                 R"({"type": "LookupTable", "fields": {"level": 3}})");
    LookupTable* table = LookupTable::_pInstance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->level, 3);
    EXPECT_TRUE(LookupTable::_pExists());
    EXPECT_EQ(LookupTable::_pInstance(), table);
    EXPECT_EQ(LookupTable::initialisations, 1);
    EXPECT_EQ(GameObject::Find("ZarvikDataAssetReference"), nullptr) << "not needed";
}

TEST_F(DataAssetSingletonTest, WithoutResourceTheReferenceListIsAskedNext) {
    LoadSceneWithReference();
    LookupTable* table = LookupTable::_pInstance();
    ASSERT_NE(table, nullptr);
    // The 5 comes from Config/Tables, which shows that the asset was matched by its type, not by
    // its resource name.
    EXPECT_EQ(table->level, 5);
    EXPECT_EQ(LookupTable::initialisations, 1);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(DataAssetSingletonTest, FoundNowhereWarnsOncePerFreshResolutionAndInitialisesAnEmptyOne) {
    EXPECT_FALSE(LookupTable::_pExists());
    LookupTable* first = LookupTable::_pInstance();
    ASSERT_NE(first, nullptr);
    // No file supplied a value, so the field keeps its C++ default, yet the instance has been
    // initialised like a loaded one.
    EXPECT_EQ(first->level, 0);
    EXPECT_EQ(first->ownInitialisations, 1);
    EXPECT_EQ(log_.Messages(LogType::Warning), std::vector<std::string>{kNotFound});
    EXPECT_NE(GameObject::Find("ZarvikDataAssetReference"), nullptr)
        << "asking the reference list makes the reference object";

    EXPECT_EQ(LookupTable::_pInstance(), first);
    EXPECT_EQ(log_.Count(kNotFound), 1u) << "the resolved instance is kept";

    // Destroying the kept instance makes the next access resolve afresh, so the warning and the
    // initialisation each reach a count of two.
    Object::DestroyImmediate(first);
    EXPECT_FALSE(LookupTable::_pExists());
    LookupTable* second = LookupTable::_pInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(log_.Count(kNotFound), 2u);
    EXPECT_EQ(LookupTable::initialisations, 2);
}

TEST_F(DataAssetSingletonTest, ReferenceListIsHandedOverOnceAndLookupsUseTheCache) {
    LoadSceneWithReference();
    auto* reference = ZarvikDataAssetReference::_pInstance();
    ASSERT_NE(reference, nullptr);

    // The first typed lookup moves the reference's list into the cache. From then on the list
    // itself is empty, and GetAllDataAssets has nothing left to give.
    LookupTable* table = ZarvikDataAssetReference::GetDataAsset<LookupTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->level, 5);
    EXPECT_TRUE(reference->_dataAssets.empty()) << "taken from the reference";
    EXPECT_TRUE(ZarvikDataAssetReference::GetAllDataAssets().empty());

    OtherTable* other = ZarvikDataAssetReference::GetDataAsset<OtherTable>();
    ASSERT_NE(other, nullptr) << "still found, from the cache";
    EXPECT_EQ(other->size, 9);
    // Both tables derive from DataAsset, so the first one in the list is returned.
    EXPECT_EQ(ZarvikDataAssetReference::GetDataAsset<DataAsset>(), table) << "list order";

    // The reference's destruction drops the cache, and the reference type is then Gone.
    Object::DestroyImmediate(reference->gameObject());
    EXPECT_EQ(ZarvikDataAssetReference::GetDataAsset<OtherTable>(), nullptr);
}

TEST_F(DataAssetSingletonTest, GetAllDataAssetsGivesTheListOnceThenAnEmptyOne) {
    LoadSceneWithReference();
    auto all = ZarvikDataAssetReference::GetAllDataAssets();
    ASSERT_EQ(all.size(), 2u);
    // An asset is named after the last part of its resource path: "Config/Tables" becomes
    // "Tables". The order is that of the scene's field.
    EXPECT_EQ(all[0]->name(), "Tables");
    EXPECT_EQ(all[1]->name(), "Other");
    EXPECT_TRUE(ZarvikDataAssetReference::GetAllDataAssets().empty());
}

}  // namespace
