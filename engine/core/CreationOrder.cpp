#include "engine/core/CreationOrder.h"

namespace engine {
namespace {
// Never reset: only the order of the numbers matters, not their values.
std::uint64_t g_made = 0;
} // namespace

std::uint64_t CreationOrder::Next() {
    return ++g_made;
}

} // namespace engine
