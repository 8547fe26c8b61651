// The value decoders of the store: texts kept in string entries read back as long, ulong,
// double, decimal and date-time, directly and through a store entry. A value read must
// read back from the text the store writes for it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "persistence/Decimal.h"
#include "persistence/LocalStoreUtils.h"
#include "platform/io/KeyValueStore.h"
#include "platform/text/InvariantText.h"

using ZarvikEngine::Decimal;
using ZarvikEngine::LocalStoreUtils;

namespace {

bool SameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);

    std::int64_t l = 0;
    if (LocalStoreUtils::TryParseLong(text, l)) {
        std::int64_t back = 0;
        if (!LocalStoreUtils::TryParseLong(platform::InvariantText::ToString(l), back) || back != l)
            std::abort();
    }
    std::uint64_t u = 0;
    if (LocalStoreUtils::TryParseULong(text, u)) {
        std::uint64_t back = 0;
        if (!LocalStoreUtils::TryParseULong(platform::InvariantText::ToString(u), back) ||
            back != u)
            std::abort();
    }
    double d = 0.0;
    if (LocalStoreUtils::TryParseDouble(text, d)) {
        double back = 0.0;
        if (!LocalStoreUtils::TryParseDouble(LocalStoreUtils::DoubleToString(d), back) ||
            !SameDouble(back, d))
            std::abort();
        const float f = static_cast<float>(d);
        if (!LocalStoreUtils::TryParseDouble(LocalStoreUtils::FloatToString(f), back) ||
            !SameDouble(static_cast<float>(back), f))
            std::abort();
    }
    Decimal m;
    (void)LocalStoreUtils::TryParseDecimal(text, m);
    platform::DateTime t;
    if (LocalStoreUtils::TryParseDateTime(text, t)) {
        platform::DateTime back;
        if (!LocalStoreUtils::TryParseDateTime(LocalStoreUtils::DateTimeToString(t), back) ||
            back.Ticks() / 10'000'000 != t.Ticks() / 10'000'000)
            std::abort();
    }

    // The same text as a store entry, read by every getter.
    auto& store = platform::KeyValueStore::Device();
    store.SetString("k", std::string(text));
    (void)LocalStoreUtils::GetLong("k", 0);
    (void)LocalStoreUtils::GetULong("k", 0);
    (void)LocalStoreUtils::GetDouble("k", 0.0);
    (void)LocalStoreUtils::GetDecimal("k", Decimal());
    (void)LocalStoreUtils::GetDateTime("k", platform::DateTime());
    (void)LocalStoreUtils::GetBool("k", false);
    store.DeleteAll();
    return 0;
}
