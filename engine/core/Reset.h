#pragma once

#include <functional>

namespace engine {

// Process-wide state (static holders of the engine and the game) registers a
// reset here so that tests and restarts begin from a freshly launched game.
class Reset {
public:
    // Holders that others still talk to while they reset (the scene, whose
    // OnDestroy handlers run) reset first.
    enum class Order { First, Normal };
    // Registers a reset; within an order, resets run in reverse order of registration.
    static void Register(std::function<void()> reset, Order order = Order::Normal);
    // Runs every registered reset.
    static void All();
};

// Registers a reset from a static initialiser: `static ResetHook hook{[]{...}};`.
struct ResetHook {
    explicit ResetHook(std::function<void()> reset, Reset::Order order = Reset::Order::Normal) {
        Reset::Register(std::move(reset), order);
    }
};

} // namespace engine
