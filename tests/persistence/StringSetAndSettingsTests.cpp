#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/ResourceLoadedSettings.h"
#include "persistence/StringSetAttribute.h"
#include "platform/core/Array.h"
#include "support/EngineFixture.h"

namespace {

struct StringSetProvider {
    static platform::Array<std::string> Names() { return {"alpha", "beta"}; }
    static int Count() { return 2; }
    static platform::Array<std::string> WithArgument(int) { return {}; }
    static platform::Array<int> Numbers() { return {1}; }
};

class TestSettingsAsset
    : public ZarvikEngine::ResourceLoadedSettings<std::string, TestSettingsAsset> {};

}  // namespace

VEMLAK_REGISTER_TYPE(StringSetProvider, "StringSetProvider", "Tests.StringSetProvider") {
    type.StaticMethod("Names", &StringSetProvider::Names)
        .StaticMethod("Count", &StringSetProvider::Count)
        .StaticMethod("WithArgument", &StringSetProvider::WithArgument)
        .StaticMethod("Numbers", &StringSetProvider::Numbers);
}

VEMLAK_REGISTER_TYPE(TestSettingsAsset, "TestSettingsAsset", "Tests.TestSettingsAsset") {
    type.Base<platform::DataAsset>().Field("_data", TestSettingsAsset::DataMember());
}

namespace {

using ZarvikEngine::StringSetAttribute;

TEST(StringSetAttributeTest, AStaticArrayOfTextsWithoutParametersProvidesTheSet) {
    const StringSetAttribute attribute(platform::TypeOf<StringSetProvider>(), "Names");
    EXPECT_EQ(attribute._pStringSet(), (std::vector<std::string>{"alpha", "beta"}));
}

TEST(StringSetAttributeTest, AnyOtherMethodIsRefusedWithItsNameAndType) {
    for (const char* name : {"Count", "WithArgument", "Numbers", "Missing"}) {
        try {
            StringSetAttribute attribute(platform::TypeOf<StringSetProvider>(), name);
            ADD_FAILURE() << name << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("[StringSetAttribute] Invalid getStringSetMethod '") + name +
                          "' in type 'StringSetProvider'");
        }
    }
    EXPECT_FALSE(StringSetAttribute::IsValidGetStringSetMethod(nullptr));
}

class ResourceLoadedSettingsTest : public EngineTest {};

TEST_F(ResourceLoadedSettingsTest, OneAssetPerTypeWhateverTheNameAndRetriesWhileMissing) {
    EXPECT_FALSE(TestSettingsAsset::Exists("first"));
    EXPECT_EQ(TestSettingsAsset::GetSettings("first"), nullptr);

    WriteContent("resources/first.json",
                 R"({"type": "TestSettingsAsset", "fields": {"_data": "one"}})");
    WriteContent("resources/second.json",
                 R"({"type": "TestSettingsAsset", "fields": {"_data": "two"}})");
    ASSERT_NE(TestSettingsAsset::GetSettings("first"), nullptr);
    EXPECT_EQ(*TestSettingsAsset::GetSettings("first"), "one");
    EXPECT_EQ(*TestSettingsAsset::GetSettings("second"), "one");
    EXPECT_EQ(TestSettingsAsset::GetInstance("second"), TestSettingsAsset::GetInstance("first"));
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

}  // namespace
