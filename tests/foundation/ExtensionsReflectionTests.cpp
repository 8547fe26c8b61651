#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ExtensionsReflection.h"
#include "platform/core/Array.h"
#include "platform/core/LogCapture.h"

using platform::Array;
using platform::Boxed;
using platform::TypeOf;
namespace E = Extensions;

namespace {

struct ReflBase {
    virtual ~ReflBase() = default;
    int v = 1;
};

struct ReflDerived : ReflBase {
    int v = 2;
    std::string label = "field";
    int count = 3;
    Array<int> numbers{1, 2};
    std::shared_ptr<std::vector<int>> list = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::vector<int>> noList;
    std::vector<std::shared_ptr<ReflBase>> items;
    Boxed anything;
};

}  // namespace

VEMLAK_REGISTER_TYPE(ReflBase, "ReflBase", "Tests.ReflBase") {
    type.Member("v", &ReflBase::v);
}

VEMLAK_REGISTER_TYPE(ReflDerived, "ReflDerived", "Tests.ReflDerived") {
    type.Base<ReflBase>()
        .Member("v", &ReflDerived::v)
        .Member("label", &ReflDerived::label)
        .Member("numbers", &ReflDerived::numbers)
        .Member("list", &ReflDerived::list)
        .Member("noList", &ReflDerived::noList)
        .Member("items", &ReflDerived::items)
        .Member("anything", &ReflDerived::anything)
        .Property<int>(
            "Count", [](const ReflDerived& d) { return d.count; },
            [](ReflDerived& d, int value) { d.count = value; })
        .Property<std::string>("label", [](const ReflDerived&) { return std::string("property"); });
}

namespace {

class ReflectionTest : public ::testing::Test {
protected:
    std::shared_ptr<ReflDerived> derived_ = std::make_shared<ReflDerived>();
    // Seen through its base, as a holder of the base type would see it.
    Boxed target_ = Boxed::Share(std::shared_ptr<ReflBase>(derived_));
    platform::LogCapture log_;
};

TEST_F(ReflectionTest, TheMostBasicDeclarationOfANameWins) {
    EXPECT_EQ(target_.type(), TypeOf<ReflDerived>());
    EXPECT_EQ(*E::GetFieldOrProperty(target_, "v").As<int>(), 1);
    E::SetFieldOrProperty(target_, "v", Boxed::Of(7));
    EXPECT_EQ(derived_->ReflBase::v, 7);
    EXPECT_EQ(derived_->v, 2);
    // A field comes before a property of the same name.
    EXPECT_EQ(*E::GetFieldOrProperty(target_, "label").As<std::string>(), "field");
    EXPECT_EQ(*E::GetFieldOrProperty(target_, "Count").As<int>(), 3);
    E::SetFieldOrProperty(target_, "Count", Boxed::Of(9));
    EXPECT_EQ(derived_->count, 9);
}

TEST_F(ReflectionTest, HasFieldOrPropertyTestsTheValueTypeAndFallsThroughARefusedField) {
    struct Case {
        const char* name;
        const platform::TypeInfo* type;
        bool expected;
    };
    for (const Case& c : {Case{"v", TypeOf<float>(), false}, Case{"v", TypeOf<int>(), true},
                          Case{"v", nullptr, true}, Case{"Count", TypeOf<int>(), true},
                          Case{"missing", nullptr, false}}) {
        EXPECT_EQ(E::HasFieldOrProperty(target_, c.name, c.type), c.expected) << c.name;
    }
    const E::DMemberMatch refuse([](const platform::MemberInfo&) { return false; });
    EXPECT_TRUE(E::HasFieldOrProperty(target_, "label", refuse, E::DMemberMatch()));
    EXPECT_FALSE(E::HasFieldOrProperty(target_, "label", refuse, refuse));
}

TEST_F(ReflectionTest, AListIntoAnArrayMemberGivesANewArray) {
    E::SetFieldOrProperty(target_, "numbers", Boxed::Of(std::vector<int>{4, 5, 6}));
    EXPECT_EQ(derived_->numbers, (Array<int>{4, 5, 6}));

    // An array of the member's type is copied, not shared.
    Boxed source = Boxed::Of(Array<int>{8});
    E::SetFieldOrProperty(target_, "numbers", source);
    source.As<Array<int>>()->operator[](0) = 9;
    EXPECT_EQ(derived_->numbers, (Array<int>{8}));
}

TEST_F(ReflectionTest, AnArrayIntoAListMemberRefillsTheSameList) {
    const std::shared_ptr<std::vector<int>> held = derived_->list;
    held->push_back(100);
    E::SetFieldOrProperty(target_, "list", Boxed::Of(Array<int>{7, 8, 9}));
    EXPECT_EQ(derived_->list, held);
    EXPECT_EQ(*held, (std::vector<int>{7, 8, 9}));

    // The list assigned to itself keeps its elements.
    E::SetFieldOrProperty(target_, "list", E::GetFieldOrProperty(target_, "list"));
    EXPECT_EQ(*held, (std::vector<int>{7, 8, 9}));
}

TEST_F(ReflectionTest, AMemberWithNoListGetsANewListOfItsType) {
    E::SetFieldOrProperty(target_, "noList", Boxed::Of(Array<int>{1, 2}));
    ASSERT_NE(derived_->noList, nullptr);
    EXPECT_EQ(*derived_->noList, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(ReflectionTest, AnArrayIntoAPlainMemberIsRefusedWhileAPlainValueIsStored) {
    E::SetFieldOrProperty(target_, "anything", Boxed::Of(Array<int>{1}), true);
    EXPECT_TRUE(derived_->anything.isNone());
    EXPECT_EQ(log_.Messages(platform::LogType::Error),
              std::vector<std::string>{
                  "Member is not array/list!, Field=anything, Target=Tests.ReflDerived"});

    std::string reported;
    E::SetMember(TypeOf<Boxed>(), Boxed(), E::DSetMember([](const Boxed&) { FAIL(); }),
                 Boxed::Of(std::vector<int>{1}),
                 E::DMemberError([&](const std::string& e) { reported = e; }));
    EXPECT_EQ(reported, "Member is not array/list!");

    E::SetFieldOrProperty(target_, "anything", Boxed::Of(5));
    ASSERT_NE(derived_->anything.As<int>(), nullptr);
    EXPECT_EQ(*derived_->anything.As<int>(), 5);
}

TEST_F(ReflectionTest, MissingMembersAreLoggedOnlyWhenAsked) {
    EXPECT_TRUE(E::GetFieldOrProperty(target_, "nope").isNone());
    E::SetFieldOrProperty(target_, "nope", Boxed::Of(1));
    EXPECT_EQ(E::GetFieldOrPropertyType(target_, "nope"), nullptr);
    EXPECT_TRUE(log_.Lines().empty());

    E::GetFieldOrProperty(target_, "nope", true);
    E::GetFieldOrPropertyType(TypeOf<ReflDerived>(), "nope", true);
    EXPECT_EQ(log_.Messages(platform::LogType::Error),
              (std::vector<std::string>{"Property \"nope\" not found on Tests.ReflDerived!",
                                        "Property \"nope\" not found on type Tests.ReflDerived!"}));
}

TEST_F(ReflectionTest, ArraysAndListsByTypeAndValue) {
    EXPECT_EQ(E::GetArrayOrListSize(Boxed::Of(std::string("abc"))), 0);
    EXPECT_FALSE(E::IsArrayOrList(Boxed::Of(std::string("abc"))));
    EXPECT_EQ(E::GetArrayOrListElementType(TypeOf<std::vector<std::string>>()),
              TypeOf<std::string>());
    EXPECT_EQ(E::GetArrayOrListElementType(TypeOf<Array<float>>()), TypeOf<float>());
    EXPECT_EQ(E::GetArrayOrListElementType(TypeOf<std::string>()), nullptr);
    EXPECT_EQ(E::GetArrayOrListElementType(TypeOf<std::vector<std::shared_ptr<ReflBase>>>()),
              TypeOf<ReflBase>());

    // A list read from a member is the member itself.
    const Boxed list = E::GetFieldOrProperty(target_, "list");
    E::SetFieldOrProperty(target_, "list", Boxed::Of(std::vector<int>{1, 2}));
    E::SetArrayOrListElement(list, 1, Boxed::Of(20));
    EXPECT_EQ(*derived_->list, (std::vector<int>{1, 20}));
    EXPECT_EQ(E::GetArrayOrListSize(list), 2);
    EXPECT_EQ(*E::GetArrayOrListElement(list, 0).As<int>(), 1);
    EXPECT_TRUE(E::GetArrayOrListElement(Boxed::Of(3), 0).isNone());
}

TEST_F(ReflectionTest, MisuseThrowsInsteadOfCorruptingAnything) {
    const Boxed list = E::GetFieldOrProperty(target_, "numbers");
    EXPECT_THROW(E::GetArrayOrListElement(list, 2), std::out_of_range);
    EXPECT_THROW(E::GetArrayOrListElement(list, -1), std::out_of_range);
    EXPECT_THROW(E::SetArrayOrListElement(list, 5, Boxed::Of(1)), std::out_of_range);
    EXPECT_THROW(E::SetArrayOrListElement(list, 0, Boxed::Of(1.5f)), std::invalid_argument);
    EXPECT_THROW(E::SetFieldOrProperty(target_, "v", Boxed::Of(std::string("x"))),
                 std::invalid_argument);
    EXPECT_EQ(derived_->numbers, (Array<int>{1, 2}));
    EXPECT_THROW(E::GetFieldOrProperty(Boxed(), "v"), std::invalid_argument);
}

TEST_F(ReflectionTest, IsMeansAProperAncestor) {
    EXPECT_TRUE(E::Is(target_, TypeOf<ReflBase>()));
    EXPECT_FALSE(E::Is(target_, TypeOf<ReflDerived>()));
    EXPECT_FALSE(E::Is(Boxed::Of(ReflBase()), TypeOf<ReflBase>()));
}

TEST_F(ReflectionTest, ClassElementsAreSharedAndDerivedValuesFitBaseMembers) {
    derived_->items.push_back(std::make_shared<ReflBase>());
    const Boxed items = E::GetFieldOrProperty(target_, "items");
    const Boxed first = E::GetArrayOrListElement(items, 0);
    E::SetFieldOrProperty(first, "v", Boxed::Of(42));
    EXPECT_EQ(derived_->items[0]->v, 42);

    auto other = std::make_shared<ReflDerived>();
    E::SetArrayOrListElement(items, 0, Boxed::Share(other));
    EXPECT_EQ(derived_->items[0].get(), static_cast<ReflBase*>(other.get()));
}

}  // namespace
