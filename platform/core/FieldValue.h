#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Component;

// A designer-set field value as scenes, templates and the inspector see it. Vectors and
// colours travel as lists of numbers; references to engine objects as Ref<Object>.
struct FieldValue {
    using List = std::vector<FieldValue>;
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Object>, List> value;

    FieldValue() = default;
    FieldValue(bool v) : value(v) {}
    FieldValue(std::int64_t v) : value(v) {}
    FieldValue(double v) : value(v) {}
    FieldValue(std::string v) : value(std::move(v)) {}
    FieldValue(Ref<Object> v) : value(std::move(v)) {}
    FieldValue(List v) : value(std::move(v)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value); }
    bool isNumber() const {
        return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value);
    }
    double number() const {
        if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
        if (auto* d = std::get_if<double>(&value)) return *d;
        if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
        return 0.0;
    }
    const List* list() const { return std::get_if<List>(&value); }
    const Ref<Object>* ref() const { return std::get_if<Ref<Object>>(&value); }
};

// Narrows a reference to the type a field holds: a game object given for a component field
// stands for its first component of that type, and a component for its game object.
Object* NarrowReference(Object* object, const std::type_info& wanted, Object* (*cast)(Object*));

// How a field's C++ type becomes a FieldValue and back.
template <typename M, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static FieldValue Encode(bool v) { return FieldValue(v); }
    static bool Decode(const FieldValue& f, bool& out) {
        if (auto* b = std::get_if<bool>(&f.value)) return out = *b, true;
        if (f.isNumber()) return out = f.number() != 0.0, true;
        return false;
    }
};

namespace detail {
// A number as the integer type M, its fraction dropped; false when it does not fit (a
// conversion out of range would be undefined).
template <typename M>
bool ToInteger(const FieldValue& f, M& out) {
    if (auto* i = std::get_if<std::int64_t>(&f.value)) {
        using Limits = std::numeric_limits<M>;
        if constexpr (std::is_signed_v<M>) {
            if (*i < static_cast<std::int64_t>(Limits::min()) ||
                *i > static_cast<std::int64_t>(Limits::max()))
                return false;
        } else {
            if (*i < 0 || static_cast<std::uint64_t>(*i) > Limits::max()) return false;
        }
        out = static_cast<M>(*i);
        return true;
    }
    if (auto* b = std::get_if<bool>(&f.value)) return out = static_cast<M>(*b ? 1 : 0), true;
    const double* d = std::get_if<double>(&f.value);
    if (!d || !std::isfinite(*d)) return false;
    const double whole = std::trunc(*d);
    // 2^digits is exact in a double, unlike the type's largest value.
    const double limit = std::ldexp(1.0, std::numeric_limits<M>::digits);
    const double lowest = std::is_signed_v<M> ? -limit : 0.0;
    if (whole < lowest || whole >= limit) return false;
    out = static_cast<M>(whole);
    return true;
}
}  // namespace detail

template <typename M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static FieldValue Encode(M v) { return FieldValue(static_cast<std::int64_t>(v)); }
    // Numbers that do not fit are refused, and the field keeps its value.
    static bool Decode(const FieldValue& f, M& out) { return detail::ToInteger(f, out); }
};

template <typename M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static FieldValue Encode(M v) { return FieldValue(static_cast<std::int64_t>(v)); }
    static bool Decode(const FieldValue& f, M& out) {
        if (!f.isNumber()) return false;
        std::underlying_type_t<M> raw{};
        if (!detail::ToInteger(f, raw)) return false;
        out = static_cast<M>(raw);
        return true;
    }
};

template <typename M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static FieldValue Encode(M v) { return FieldValue(static_cast<double>(v)); }
    static bool Decode(const FieldValue& f, M& out) {
        if (!f.isNumber()) return false;
        out = static_cast<M>(f.number());
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldValue Encode(const std::string& v) { return FieldValue(v); }
    static bool Decode(const FieldValue& f, std::string& out) {
        if (auto* s = std::get_if<std::string>(&f.value)) return out = *s, true;
        if (f.isNone()) return out.clear(), true;
        return false;
    }
};

template <typename U>
struct FieldCodec<Ref<U>> {
    static FieldValue Encode(const Ref<U>& v) {
        return FieldValue(Ref<Object>(static_cast<Object*>(v.get())));
    }
    static bool Decode(const FieldValue& f, Ref<U>& out) {
        if (f.isNone()) return out.reset(), true;
        const Ref<Object>* r = f.ref();
        if (!r) return false;
        Object* narrowed = NarrowReference(r->get(), typeid(U), [](Object* o) -> Object* {
            return dynamic_cast<U*>(o) ? o : nullptr;
        });
        out = Ref<U>(dynamic_cast<U*>(narrowed));
        return true;
    }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    static FieldValue Encode(const std::vector<E>& v) {
        FieldValue::List list;
        list.reserve(v.size());
        for (const auto& e : v) list.push_back(FieldCodec<E>::Encode(e));
        return FieldValue(std::move(list));
    }
    static bool Decode(const FieldValue& f, std::vector<E>& out) {
        if (f.isNone()) return out.clear(), true;
        const FieldValue::List* list = f.list();
        if (!list) return false;
        std::vector<E> result;
        result.reserve(list->size());
        for (const auto& item : *list) {
            E e{};
            if (!FieldCodec<E>::Decode(item, e)) return false;
            result.push_back(std::move(e));
        }
        out = std::move(result);
        return true;
    }
};

// Vectors, quaternions and colours: any aggregate of float components.
template <typename M>
concept XYZWLike = requires(M m) {
    { m.x } -> std::convertible_to<float>;
    { m.y } -> std::convertible_to<float>;
    { m.z } -> std::convertible_to<float>;
    { m.w } -> std::convertible_to<float>;
};
template <typename M>
concept XYZLike = !XYZWLike<M> && requires(M m) {
    { m.x } -> std::convertible_to<float>;
    { m.y } -> std::convertible_to<float>;
    { m.z } -> std::convertible_to<float>;
};
template <typename M>
concept XYLike = !XYZWLike<M> && !XYZLike<M> && requires(M m) {
    { m.x } -> std::convertible_to<float>;
    { m.y } -> std::convertible_to<float>;
};
template <typename M>
concept RGBALike = requires(M m) {
    { m.r } -> std::convertible_to<float>;
    { m.g } -> std::convertible_to<float>;
    { m.b } -> std::convertible_to<float>;
    { m.a } -> std::convertible_to<float>;
};

namespace detail {
// One number of a vector; integer vectors refuse numbers that do not fit.
template <typename P>
bool DecodePart(const FieldValue& item, P& part) {
    if constexpr (std::is_integral_v<P>) {
        return ToInteger(item, part);
    } else {
        part = static_cast<P>(item.number());
        return true;
    }
}
template <typename... P>
FieldValue EncodeNumbers(P... parts) {
    return FieldValue(FieldValue::List{FieldValue(static_cast<double>(parts))...});
}
template <typename C, typename... P>
bool DecodeNumbers(const FieldValue& f, P&... parts) {
    const FieldValue::List* list = f.list();
    if (!list || list->size() != sizeof...(P)) return false;
    for (const auto& item : *list)
        if (!item.isNumber()) return false;
    std::size_t i = 0;
    return (DecodePart((*list)[i++], parts) && ...);
}
}  // namespace detail

template <typename M>
struct FieldCodec<M, std::enable_if_t<XYZWLike<M>>> {
    static FieldValue Encode(const M& v) { return detail::EncodeNumbers(v.x, v.y, v.z, v.w); }
    static bool Decode(const FieldValue& f, M& out) {
        M v = out;  // a refused number leaves every part as it was
        if (!detail::DecodeNumbers<M>(f, v.x, v.y, v.z, v.w)) return false;
        out = v;
        return true;
    }
};
template <typename M>
struct FieldCodec<M, std::enable_if_t<XYZLike<M>>> {
    static FieldValue Encode(const M& v) { return detail::EncodeNumbers(v.x, v.y, v.z); }
    static bool Decode(const FieldValue& f, M& out) {
        M v = out;  // a refused number leaves every part as it was
        if (!detail::DecodeNumbers<M>(f, v.x, v.y, v.z)) return false;
        out = v;
        return true;
    }
};
template <typename M>
struct FieldCodec<M, std::enable_if_t<XYLike<M>>> {
    static FieldValue Encode(const M& v) { return detail::EncodeNumbers(v.x, v.y); }
    static bool Decode(const FieldValue& f, M& out) {
        M v = out;  // a refused number leaves every part as it was
        if (!detail::DecodeNumbers<M>(f, v.x, v.y)) return false;
        out = v;
        return true;
    }
};
template <typename M>
struct FieldCodec<M, std::enable_if_t<RGBALike<M>>> {
    static FieldValue Encode(const M& v) { return detail::EncodeNumbers(v.r, v.g, v.b, v.a); }
    static bool Decode(const FieldValue& f, M& out) {
        M v = out;  // a refused number leaves every part as it was
        if (!detail::DecodeNumbers<M>(f, v.r, v.g, v.b, v.a)) return false;
        out = v;
        return true;
    }
};

}  // namespace platform
