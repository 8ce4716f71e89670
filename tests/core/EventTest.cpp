/*
 * Checks the order in which Event calls its handlers and what happens when subscriptions change,
 * during a raise or after the event is gone. Handlers append to a log local to the test, and
 * comparing the whole log verifies both the order and the absence of extra calls. Handlers are
 * removed by object and member function, by id, or through a ScopedConnection.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Event;

namespace {
// Writes its name and the raised value to a log it does not own, so the log must outlive it.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + std::to_string(v)); }
};
} // namespace

TEST(Event, RaisesInSubscriptionOrderAndDuplicatesCallTwice) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::On);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(Event, UnsubscribeRemovesTheLastMatchingMemberHandler) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::On);
    // Handlers are a, b, a. Removing the last match leaves a, b; removing the first would leave b,
    // a and log "b2" before "a2".
    e.Unsubscribe(&a, &Listener::On);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    e.Unsubscribe(&b, &Listener::On); // b only
    e.Unsubscribe(&b, &Listener::On); // nothing left to remove: ignored
    log.clear();
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> log;
    Event<> e;
    // Captured by reference, because the first handler is subscribed before the id exists; it
    // reads the value assigned further down.
    engine::SubscriptionId second = 0;
    e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { log.push_back("added"); });
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Raise();
    // The removed handler still runs in this raise, and the added one does not.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Raise();
    // "second" is gone; the handler added by the first raise now runs, and the
    // first handler adds another one for the raise after this.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, NestedRaiseSkipsHandlersRemovedBeforeItBegan) {
    std::vector<std::string> log;
    Event<int> e;
    engine::SubscriptionId victim = 0;
    e.Subscribe([&](int depth) {
        log.push_back("outer" + std::to_string(depth));
        // Only the outer raise goes in here, which stops the recursion.
        if (depth == 0) {
            e.Unsubscribe(victim);
            e.Raise(1);
        }
    });
    victim = e.Subscribe([&](int depth) { log.push_back("victim" + std::to_string(depth)); });
    e.Raise(0);
    // The nested raise starts after the removal and skips the victim; the outer one began before
    // it and still calls it, giving "victim0" last.
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "victim0"}));
}

TEST(Event, RaiseWithNoSubscribersDoesNothingAndScopedConnectionUnsubscribes) {
    Event<float> e;
    e.Raise(1.0f);
    int calls = 0;
    {
        engine::ScopedConnection c = engine::Connect(e, [&](float) { ++calls; });
        e.Raise(1.0f);
    }
    e.Raise(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0u);
}

// Connections may outlive their event (a component freed after the object it
// listened to, statics at exit): disconnecting then touches nothing.
TEST(Event, AConnectionThatOutlivesItsEventDisconnectsSafely) {
    engine::ScopedConnection kept;
    {
        auto e = std::make_unique<Event<>>();
        kept = engine::Connect(*e, [] {});
        EXPECT_TRUE(kept.Connected());
    }
    kept.Disconnect();
    EXPECT_FALSE(kept.Connected());
    auto later = std::make_unique<Event<>>();
    // Still connected when its event is destroyed on the next line, so here the destructor does
    // the disconnecting.
    engine::ScopedConnection moved = engine::Connect(*later, [] {});
    later.reset();
}
