/*
 * Lets GoogleTest print the maths types in failure messages. It finds a PrintTo overload by
 * argument-dependent lookup, so each one has to sit in the namespace of its type. Float types ask
 * for six digits, since shorter text could show two unequal values as the same.
 */
#pragma once

#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/math/VectorInt.h"

// Readable failure messages for the maths value types.
namespace platform {
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << v.ToString(6);
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << v.ToString(6);
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << v.ToString(6);
}
inline void PrintTo(const Vector2Int& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector3Int& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << q.ToString(6);
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << c.ToString(6);
}
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << c.ToString();
}
// The newline starts the matrix clear of the text GoogleTest prints before it.
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    *os << "\n" << m.ToString(6);
}
}  // namespace platform
