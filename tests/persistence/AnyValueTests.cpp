/*
 * Tests a value that is empty, a simple text, an array or an object behind one interface. The Try
 * methods answer false for the wrong kind and clear their output, while the direct methods throw.
 * Arrays and objects hold shared pointers to their elements, so searching a list compares
 * identity.
 */
#include "persistence/AnyValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ZarvikEngine::AnyValue;
using ZarvikEngine::EAnyValueType;
using Ptr = AnyValue::Ptr;

TEST(AnyValueTest, KindsAndTheirTryReads) {
    const AnyValue empty;
    EXPECT_EQ(empty._pType(), EAnyValueType::NULL_);
    // Filled beforehand, to show that a failed read clears the output and does not leave the old
    // value in it.
    std::optional<std::string> text = "stale";
    EXPECT_FALSE(empty.TryGetSimpleValue(text));
    EXPECT_EQ(text, std::nullopt);

    const Ptr simple = AnyValue::NewSimple("hello");
    EXPECT_TRUE(simple->TryGetSimpleValue(text));
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(ZarvikEngine::AnyValueExtensions::IsSimple(simple->_pType()));

    const Ptr array = AnyValue::NewArray();
    array->Add(AnyValue::NewSimple("a"));
    array->Add(AnyValue::NewSimple("b"));
    Ptr element = simple;
    int length = -1;
    EXPECT_TRUE(array->TryGetArrayLength(length));
    EXPECT_EQ(length, 2);
    // Index 5 is past the two elements. The output, which still held another value, is set to
    // null.
    EXPECT_FALSE(array->TryGetArrayElement(5, element));
    EXPECT_EQ(element, nullptr);
    EXPECT_FALSE(array->TryGetArrayElement(-1, element));
    EXPECT_TRUE(array->TryGetArrayElement(1, element));
    EXPECT_EQ(element->_pSimpleValue(), "b");

    const Ptr object = AnyValue::NewObject();
    EXPECT_FALSE(object->TryGetArrayElement(0, element));
    EXPECT_FALSE(object->TryGetArrayLength(length));
    // The length of 2 read earlier is overwritten with 0 when the value is not an array.
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(array->TryGetObjectField("a", element));
}

TEST(AnyValueTest, ObjectFieldsKeepTheirInsertionOrder) {
    const Ptr object = AnyValue::NewObject();
    object->Set("z", AnyValue::NewSimple("1"));
    object->Add("a", AnyValue::NewSimple("2"));
    object->Set("m", AnyValue::NewArray());
    object->Set("z", AnyValue::NewSimple("3"));  // replaced in place
    // z was set again last but keeps its first place, because Set replaces an existing field where
    // it stands.
    EXPECT_EQ(object->Keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ((*object)["z"]->_pSimpleValue(), "3");
    EXPECT_EQ(object->Count(), 3);
    // Add refuses a key that is already there, unlike Set.
    EXPECT_THROW(object->Add("a", AnyValue::NewSimple("again")), std::invalid_argument);
    EXPECT_THROW((*object)["missing"], std::out_of_range);
    EXPECT_TRUE(object->Remove("a"));
    EXPECT_FALSE(object->ContainsKey("a"));

    std::vector<std::string> walked;
    object->ForEach([&](const std::string* key, const Ptr&) { walked.push_back(*key); });
    EXPECT_EQ(walked, (std::vector<std::string>{"z", "m"}));
}

TEST(AnyValueTest, AFaceOfAnotherKindIsMisuse) {
    const Ptr simple = AnyValue::NewSimple("x");
    EXPECT_THROW(simple->Count(), std::logic_error);
    EXPECT_THROW(simple->ForEach([](const std::string*, const Ptr&) {}), std::logic_error);
    // An empty value has no count either; it is not treated as an empty list.
    EXPECT_THROW(AnyValue().Count(), std::logic_error);

    const Ptr object = AnyValue::NewObject();
    EXPECT_THROW(object->Add(AnyValue::NewSimple("x")), std::logic_error);
    EXPECT_THROW((*object)[0], std::logic_error);
    const Ptr array = AnyValue::NewArray();
    EXPECT_THROW(array->Set("k", AnyValue::NewSimple("x")), std::logic_error);
    EXPECT_THROW(array->Keys(), std::logic_error);
    // The kind is right here and only the index is wrong, so the error is out_of_range, which
    // itself derives from logic_error.
    EXPECT_THROW((*array)[0], std::out_of_range);
    // Inserting past the end is refused: the list is empty, so index 1 would leave a gap.
    EXPECT_THROW(array->Insert(1, AnyValue::NewSimple("x")), std::out_of_range);
}

TEST(AnyValueTest, TheListFaceWorksLikeAList) {
    const Ptr array = AnyValue::NewArray();
    const Ptr a = AnyValue::NewSimple("a");
    const Ptr b = AnyValue::NewSimple("b");
    array->Add(a);
    array->Insert(0, b);
    EXPECT_EQ(array->IndexOf(a), 1);
    EXPECT_TRUE(array->Contains(b));
    EXPECT_FALSE(array->Contains(AnyValue::NewSimple("a")));  // identity, not content
    // Copying two elements from position 1 needs three places; the first is left alone.
    std::vector<Ptr> copy(3);
    array->CopyTo(copy, 1);
    EXPECT_EQ(copy[1], b);
    EXPECT_EQ(copy[2], a);
    // Remove also goes by identity, so it must be given the same pointer that was added.
    EXPECT_TRUE(array->Remove(b));
    array->Clear();
    EXPECT_EQ(array->Count(), 0);
}

}  // namespace
