/*
 * Pins down what handlers may do to an event while it is being raised: a removal takes effect at
 * once, an addition waits for the next raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"

using engine::Event;
using engine::EventToken;

TEST(EventTest, EmptyRaiseDoesNothingAndOrderIsKept) {
    Event<int> e;
    e.Invoke(1);
    std::vector<int> got;
    e.Subscribe([&](int v) { got.push_back(v); });
    e.Subscribe([&](int v) { got.push_back(v * 10); });
    e.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{2, 20}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndOthersDuringARaise) {
    Event<> e;
    std::vector<int> got;
    EventToken first = 0, second = 0;
    // Both tokens are captured by reference, since their values are known only after Subscribe
    // returns.
    first = e.Subscribe([&] {
        got.push_back(1);
        e.Unsubscribe(first);
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { got.push_back(2); });
    e.Subscribe([&] { got.push_back(3); });
    e.Invoke();
    EXPECT_EQ(got, (std::vector<int>{1, 3}));
    got.clear();
    e.Invoke();
    EXPECT_EQ(got, (std::vector<int>{3}));
    EXPECT_EQ(e.count(), 1u);
}

TEST(EventTest, SubscriptionDuringARaiseRunsFromTheNextRaise) {
    Event<> e;
    int late = 0;
    e.Subscribe([&] {
        for (int i = 0; i < 20; ++i)
            e.Subscribe([&] { ++late; });  // forces the list to grow
    });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    // The second raise adds another twenty handlers, but only the first twenty run in it.
    EXPECT_EQ(late, 20);
}
