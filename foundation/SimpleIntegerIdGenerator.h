#pragma once

#include <climits>

namespace ZarvikEngine {

// Increasing integer ids from 0. After INT_MAX the next id is INT_MIN, as two's complement
// counting gives, without signed overflow. Not for concurrent use.
class SimpleIntegerIdGenerator {
public:
    SimpleIntegerIdGenerator() = default;
    // Goes on from a given next id.
    explicit SimpleIntegerIdGenerator(int next) : _next(next) {}

    // The next id; each read hands out a new one.
    int _pNew() {
        const int id = _next;
        _next = _next == INT_MAX ? INT_MIN : _next + 1;
        return id;
    }

    void Reset() { _next = 0; }

private:
    int _next = 0;
};

}  // namespace ZarvikEngine
