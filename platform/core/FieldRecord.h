#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldValue.h"

namespace platform {

// The fields of a designer-set record (a plain struct held in a list or by several owners).
// A record travels as a list of alternating field names and values,
//   ["soundGroupName", "PICKUP", "volume", 0.8]
// and fields it does not name keep their defaults.
template <typename R>
class FieldRecord {
public:
    template <typename M>
    FieldRecord& Field(std::string name, M R::*member) {
        fields_.push_back(
            {std::move(name), [member](const R& r) { return FieldCodec<M>::Encode(r.*member); },
             [member](const FieldValue& v, R& r) { return FieldCodec<M>::Decode(v, r.*member); }});
        return *this;
    }

    FieldValue Encode(const R& record) const {
        FieldValue::List list;
        for (const auto& f : fields_) {
            list.emplace_back(f.name);
            list.push_back(f.encode(record));
        }
        return FieldValue(std::move(list));
    }

    // False for anything but a list of name and value pairs, a name that is not a field, or a
    // value of the wrong kind; `out` is then untouched.
    bool Decode(const FieldValue& value, R& out) const {
        const FieldValue::List* list = value.list();
        if (!list || list->size() % 2 != 0) return false;
        R record = out;
        for (std::size_t i = 0; i < list->size(); i += 2) {
            const auto* name = std::get_if<std::string>(&(*list)[i].value);
            if (!name) return false;
            const Entry* field = Find(*name);
            if (!field || !field->decode((*list)[i + 1], record)) return false;
        }
        out = std::move(record);
        return true;
    }

private:
    struct Entry {
        std::string name;
        std::function<FieldValue(const R&)> encode;
        std::function<bool(const FieldValue&, R&)> decode;
    };
    const Entry* Find(const std::string& name) const {
        for (const auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    std::vector<Entry> fields_;
};

// A record type that describes its fields: static const FieldRecord<R>& RecordFields().
template <typename R>
concept DescribedRecord = requires {
    { R::RecordFields() } -> std::convertible_to<const FieldRecord<R>&>;
};

// Shared records: none travels as none, anything else as the record's field list.
template <typename R>
struct FieldCodec<std::shared_ptr<R>, std::enable_if_t<DescribedRecord<R>>> {
    static FieldValue Encode(const std::shared_ptr<R>& v) {
        return v ? R::RecordFields().Encode(*v) : FieldValue();
    }
    static bool Decode(const FieldValue& f, std::shared_ptr<R>& out) {
        if (f.isNone()) return out.reset(), true;
        auto record = std::make_shared<R>();
        if (!R::RecordFields().Decode(f, *record)) return false;
        out = std::move(record);
        return true;
    }
};

// Records held by value travel as their field list too; none leaves the record as it is.
template <typename R>
struct FieldCodec<R, std::enable_if_t<DescribedRecord<R>>> {
    static FieldValue Encode(const R& v) { return R::RecordFields().Encode(v); }
    static bool Decode(const FieldValue& f, R& out) {
        if (f.isNone()) return true;
        return R::RecordFields().Decode(f, out);
    }
};

}  // namespace platform
