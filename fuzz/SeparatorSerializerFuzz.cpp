// The separator serializer (key=value;key=value#...). The first byte picks the separators
// and the null text, the rest is read as records, pairs, one pair, objects and a list of
// objects. Pairs read and written again must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "persistence/SimpleDataSerializer.h"

namespace {

// Eight entries, so a three-bit index is always in range. Two roles may draw the same character,
// and the last entry is half of a surrogate pair, which is no character by itself.
constexpr char16_t kSeparators[] = {u'#', u';', u'=', u'\u00AC', u'|', u':', u'\0', u'\xD800'};

using Pair = std::pair<std::string, std::optional<std::string>>;

// The property lambdas capture this, so the returned list is good only while the item stays at its
// address.
struct Item : SimpleDataSerializer::ISerializable {
    std::optional<std::string> a;
    std::optional<std::string> b;
    std::vector<SimpleDataSerializer::SerializableProperty> GetKeySerializableProperties()
        override {
        return {{"a", [this] { return a; }, [this](const std::optional<std::string>& v) { a = v; }},
                {"b", [this] { return b; },
                 [this](const std::optional<std::string>& v) {
                     // "abc" is stored and "abcd" throws. The calls below have no try block, so
                     // the run goes on only if the serializer deals with a failing setter itself.
                     if (v && v->size() > 3) throw std::runtime_error("too long");
                     b = v;
                 }}};
    }
};

std::vector<Pair> ReadPairs(const SimpleDataSerializer& s, std::string_view text) {
    std::vector<Pair> pairs;
    // Starts at -1 so that a pair delivered before the count fails the range check as well.
    int count = -1;
    s.DeserializePairs(
        text, [&](int n) { count = n; },
        [&](int i, const std::string& key, const std::optional<std::string>& value) {
            if (i < 0 || i >= count) std::abort();  // an index outside the count given
            pairs.emplace_back(key, value);
        });
    return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    if (size < 2) return 0;
    // Bits 0-2 of the first byte pick the record separator, bits 3-5 the pair separator and bits
    // 6-7 the null text. 0x51 gives ';', '=' and an empty null text.
    const std::uint8_t pick = data[0];
    const std::uint8_t pick2 = data[1];
    const std::string_view text = fuzz::Text(data + 2, size - 2);
    const char16_t record = kSeparators[pick & 7];
    const char16_t pair = kSeparators[(pick >> 3) & 7];
    const char16_t keyValue = kSeparators[pick2 & 7];
    const char16_t list = kSeparators[(pick2 >> 3) & 7];
    std::optional<std::string> nullText;
    // Without 0x40 there is no null text at all, whatever 0x80 says.
    if (pick & 0x40) nullText = (pick & 0x80) ? "null" : "";

    const SimpleDataSerializer s(record, pair, keyValue, nullText);
    int records = -1;
    s.DeserializeRecords(
        text, [&](int n) { records = n; }, [](int, int) {},
        [&](int r, int, const std::string&, const std::optional<std::string>&) {
            if (r < 0 || r >= records) std::abort();
        });

    // Pairs written again read back as they were read.
    const std::vector<Pair> pairs = ReadPairs(s, text);
    const std::string again = s.SerializePairs(
        static_cast<int>(pairs.size()),
        [&](int i) -> std::optional<std::string> { return pairs[i].first; },
        [&](int i) { return pairs[i].second; });
    // Compares keys, values and order, and tells a missing value from an empty one.
    if (ReadPairs(s, again) != pairs) std::abort();

    SimpleDataSerializer::DeserializeKeyValue(
        text, [](const std::string&, const std::optional<std::string>&) {}, keyValue, nullText);
    (void)SimpleDataSerializer::Deserialize<Item>(text);
    std::vector<Item> items =
        SimpleDataSerializer::DeserializeList<Item>(text, pair, keyValue, list);
    (void)SimpleDataSerializer::SerializeList(items, pair, keyValue, list);
    return 0;
}
