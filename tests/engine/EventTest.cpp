// Multicast events raised while their handler list changes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Event.h"

using engine::Event;

// Raises events while handlers unsubscribe or subscribe, then checks who owns a subscription when
// it, its event or a copy goes away. Handlers write to counters and lists captured by reference,
// so the tests see exactly which calls took place.
TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
    Event<int> event;
    std::vector<int> calls;
    // Declared before the first handler so that the lambda can capture it; the real token arrives
    // only with the second Subscribe.
    engine::EventToken second = 0;
    event.Subscribe([&](int v) {
        calls.push_back(v);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Invoke(1);
    // This raise unsubscribes a token that is already gone, which must change nothing. A call to
    // the second handler would have left 10 or 20 in the list.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Event, HandlerUnsubscribingItselfAndAddingAnotherDuringRaise) {
    Event<> event;
    int first = 0, added = 0;
    engine::EventToken self = 0;
    self = event.Subscribe([&] {
        ++first;
        event.Unsubscribe(self);
        event.Subscribe([&] { ++added; });
    });
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);  // added handlers wait for the next raise
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST(Event, SubscriptionUnsubscribesWhenDropped) {
    Event<> event;
    int calls = 0;
    {
        engine::Subscription<> s(event, [&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, SubscriptionThatOutlivesItsEventHasNothingToUndo) {
    engine::Subscription<int> kept;
    {
        auto event = std::make_unique<Event<int>>();
        // The temporary dies right after this assignment, and its end must not undo the
        // subscription that kept took over.
        kept = engine::Subscription<int>(*event, [](int) {});
        EXPECT_TRUE(kept.Active());
    }
    // The event's memory is gone: a reset that reached it would be a use after free.
    EXPECT_FALSE(kept.Active());
    kept.Reset();
}

TEST(Event, ACopiedEventKeepsItsHandlersButNotTheSubscriptions) {
    Event<> event;
    int calls = 0;
    engine::Subscription<> s(event, [&] { ++calls; });
    Event<> copy = event;
    copy.Invoke();
    EXPECT_EQ(calls, 1);
    s.Reset();
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_EQ(copy.Count(), 1u);
}
