#pragma once

#include <cstdint>

namespace engine {

// A number that orders objects by when they were made: the same on every run
// of the same game, unlike their addresses, which follow the heap's layout.
// For sorts whose ties must not depend on where things were allocated (the
// order of draws that meet at the same depth decides pixels). A copy is a new
// object and takes a new number; assignment keeps the object's own.
class CreationOrder {
public:
    CreationOrder() : _value(Next()) {}
    CreationOrder(const CreationOrder&) : CreationOrder() {}
    CreationOrder& operator=(const CreationOrder&) { return *this; }

    std::uint64_t value() const { return _value; }

private:
    static std::uint64_t Next();

    std::uint64_t _value;
};

} // namespace engine
