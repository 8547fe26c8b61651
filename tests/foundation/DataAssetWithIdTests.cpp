/*
 * Loads small JSON assets and checks that each one can be found in a shared table under a unique
 * id. The id comes from the file, or is generated when the file has none or when a live asset
 * already holds it. Further tests change the id by hand, destroy a registered asset and register
 * one twice, and check both the table and the log after each.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "foundation/DataAssetWithId.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/DateTime.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace FoundationTests {
class IdentifiedAsset : public DataAssetWithId {
public:
    int value = 0;
};
// The registered name is what the "type" entry in the JSON refers to. Naming the base makes its
// fields, such as _id, loadable along with value.
VEMLAK_REGISTER_TYPE(IdentifiedAsset, "IdentifiedAsset", "FoundationTests.IdentifiedAsset") {
    type.Base<DataAssetWithId>().Field("value", &IdentifiedAsset::value);
}
}  // namespace FoundationTests

namespace {

using FoundationTests::IdentifiedAsset;

constexpr const char* kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

class DataAssetWithIdTest : public EngineTest {
protected:
    // Writes the asset file and loads it at once. An empty id leaves the fields object empty, so
    // the asset has no stored id at all; otherwise the fields become {"_id": "<id>"}. The returned
    // pointer can be null, which callers check before using it.
    IdentifiedAsset* Load(const std::string& name, const std::string& id) {
        std::string fields = id.empty() ? "{}" : R"({"_id": ")" + id + R"("})";
        WriteContent("resources/" + name + ".json",
                     R"({"type": "IdentifiedAsset", "fields": )" + fields + "}");
        return Resources::Load<IdentifiedAsset>(name).get();
    }
};

TEST_F(DataAssetWithIdTest, LoadedAssetIsRegisteredUnderItsStoredId) {
    IdentifiedAsset* asset = Load("Known", kId);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->_pId(), kId);
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(kId), asset);
    EXPECT_FALSE(asset->_internalIdWasUpdated);
    EXPECT_EQ(DataAssetWithId::GetObjectWithId("no such id"), nullptr);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(DataAssetWithIdTest, AssetWithoutIdGetsALowerCaseGuidAndEnablingClearsTheNewIdFlag) {
    // The creation time must lie between this reading and one taken after the load.
    std::int64_t before = DateTime::Now().Ticks();
    IdentifiedAsset* asset = Load("Fresh", "");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(std::regex_match(
        asset->_pId(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << asset->_pId();
    EXPECT_GE(asset->_createdAtTicks, before);
    EXPECT_LE(asset->_createdAtTicks, DateTime::Now().Ticks());
    EXPECT_FALSE(asset->_internalIdWasUpdated) << "the load enables the asset";
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(asset->_pId()), asset);

    DataAssetWithId::GenerateInternalId(asset);
    EXPECT_TRUE(asset->_internalIdWasUpdated);
    // Registering an entry that is already there throws, so the asset is taken out before it is
    // put back. OnEnable is then called by hand to show that it is what clears the flag.
    DataAssetWithId::UnregisterObject(asset);
    DataAssetWithId::RegisterObject(asset, false);
    asset->OnEnable();
    EXPECT_FALSE(asset->_internalIdWasUpdated);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(DataAssetWithIdTest, CopyOfALiveAssetGetsItsOwnIdAndTheOriginalKeepsIts) {
    IdentifiedAsset* original = Load("Original", kId);
    // The second file stores the same id while the first asset is still alive. The later one has
    // to give way, or lookups by kId would start to return the copy.
    IdentifiedAsset* copy = Load("Copy", kId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(original->_pId(), kId);
    EXPECT_NE(copy->_pId(), kId);
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(copy->_pId().size(), 36u);
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(kId), original);
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(copy->_pId()), copy);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(DataAssetWithIdTest, EditedIdIsPutBackWithTheError) {
    IdentifiedAsset* asset = Load("Edited", kId);
    // Changes the field without telling the table, so the two disagree. OnBeforeSerialize notices
    // this, restores the registered id and logs the asset name, the edited id and the registered
    // one.
    asset->_id = "edited";
    asset->OnBeforeSerialize();
    EXPECT_EQ(asset->_pId(), kId);
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{
                  std::string("[DataAssetWithId]  Inconsistency: Edited edited / ") + kId});
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(kId), asset);

    asset->OnAfterDeserialize();
    // Still the one error from the edit.
    EXPECT_EQ(log_.WarningsAndErrors().size(), 1u) << "a consistent asset registers quietly";
}

TEST_F(DataAssetWithIdTest, DestroyedAssetLeavesTheTablesWithTheWarning) {
    IdentifiedAsset* asset = Load("Doomed", kId);
    Object::DestroyImmediate(asset);
    EXPECT_EQ(log_.Messages(LogType::Warning),
              std::vector<std::string>{
                  std::string("[DataAssetWithId]  Unexpected object destroyed. ") + kId});
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(kId), nullptr);

    Resources::UnloadUnusedAssets();
    // The first asset is gone, so this load has to build a new one from the same file. It can keep
    // kId because the destroyed asset left the table; a leftover entry would make it look like a
    // copy and cost it the id.
    IdentifiedAsset* again = Resources::Load<IdentifiedAsset>("Doomed").get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->_pId(), kId) << "its id is free again";
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(kId), again);
    EXPECT_EQ(log_.WarningsAndErrors().size(), 1u);
}

TEST_F(DataAssetWithIdTest, RegisteringAnEntryThatExistsIsMisuse) {
    IdentifiedAsset* asset = Load("Twice", kId);
    // The refused call must leave the existing entry in place, as the next check shows.
    EXPECT_THROW(DataAssetWithId::RegisterObject(asset, false), std::invalid_argument);
    EXPECT_EQ(DataAssetWithId::GetObjectWithId(kId), asset);
}

}  // namespace
