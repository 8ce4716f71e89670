/*
 * Keeps the registered callbacks in one list and runs them in two passes, First before Normal,
 * each from the newest to the oldest.
 */
#include "engine/core/Reset.h"

#include <vector>

namespace engine {
namespace {
struct Entry {
    std::function<void()> reset;
    Reset::Order order;
};

// Built on first use, so hooks in other files' static initialisers can register in any order.
std::vector<Entry>& Resets() {
    static std::vector<Entry> resets;
    return resets;
}
} // namespace

void Reset::Register(std::function<void()> reset, Order order) {
    Resets().push_back({std::move(reset), order});
}

void Reset::All() {
    for (Order order : {Order::First, Order::Normal}) {
        auto& resets = Resets();
        for (std::size_t i = resets.size(); i-- > 0;)
            if (resets[i].order == order)
                resets[i].reset();
    }
}

} // namespace engine
