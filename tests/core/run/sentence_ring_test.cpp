/*
 * Tests SentenceRing<text bytes, slot count>, a fixed ring of text slots that each carry a start
 * tick. try_push refuses at once when every slot is taken, while push keeps polling a stop
 * callback until a slot frees or the callback says stop. pop copies out the oldest slot, and clear
 * empties the ring. The last test runs a producer thread against a consumer spinning on pop, to
 * show order and count survive a ring far smaller than the burst.
 */
#include "core/run/sentence_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zel {
namespace {

TEST(SentenceRing, BurstBeforeTheConsumerRunsIsDeliveredOnceEachInOrder) {
    // 128 text bytes per slot and 8 slots, so both pushes fit before any pop.
    SentenceRing<128, 8> ring;
    ASSERT_TRUE(ring.try_push("$PBAR,1.0", 10));
    ASSERT_TRUE(ring.try_push("$PBAR,2.0", 20));
    SentenceRing<128, 8>::Slot slot;
    ASSERT_TRUE(ring.pop(slot));
    EXPECT_EQ(slot.view(), "$PBAR,1.0");
    EXPECT_EQ(slot.start_tick, 10u);
    ASSERT_TRUE(ring.pop(slot));
    EXPECT_EQ(slot.view(), "$PBAR,2.0");
    EXPECT_EQ(slot.start_tick, 20u);
    // Each sentence is popped once; a third pop finds the ring empty.
    EXPECT_FALSE(ring.pop(slot));
}

TEST(SentenceRing, OverlongSentenceIsCutAndStaysTerminated) {
    SentenceRing<16, 2> ring;
    ASSERT_TRUE(ring.try_push(std::string(40, 'x'), 1));
    SentenceRing<16, 2>::Slot slot;
    ASSERT_TRUE(ring.pop(slot));
    // A 16-byte slot holds 15 characters plus the terminator, so 40 characters are cut to 15.
    EXPECT_EQ(slot.length, 15u);
    EXPECT_EQ(slot.text[15], '\0');
}

TEST(SentenceRing, FullRingRefusesThenWaitsUntilStopped) {
    SentenceRing<16, 2> ring;
    ASSERT_TRUE(ring.try_push("a", 1));
    ASSERT_TRUE(ring.try_push("b", 2));
    EXPECT_FALSE(ring.try_push("c", 3));
    int polls = 0;
    // The ring has two slots, both taken, so push polls the callback; the third poll returns true
    // and push returns false without storing "c".
    EXPECT_FALSE(ring.push("c", 3, [&] { return ++polls >= 3; }));
    EXPECT_EQ(ring.waiting(), 2u);
    // clear frees both slots, so try_push succeeds again at once.
    ring.clear();
    EXPECT_EQ(ring.waiting(), 0u);
    EXPECT_TRUE(ring.try_push("d", 4));
}

// A producer far faster than the consumer: every sentence arrives exactly once, in order, even
// though the ring is much smaller than the burst.
TEST(SentenceRing, ConcurrentProducerLosesNothing) {
    // Four slots of 32 bytes; the longest sentence, "$PBAR,4999", is 10 characters and is never
    // cut.
    SentenceRing<32, 4> ring;
    constexpr int kCount = 5000;
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i)
            ring.push("$PBAR," + std::to_string(i), static_cast<platform::Tick>(i), [] { return false; });
    });
    std::vector<int> seen;
    SentenceRing<32, 4>::Slot slot;
    // Busy-polls pop until all 5000 have arrived.
    while (static_cast<int>(seen.size()) < kCount) {
        if (ring.pop(slot)) {
            // substr(6) skips the six characters of "$PBAR," to read the number back.
            seen.push_back(std::stoi(std::string(slot.view().substr(6))));
            EXPECT_EQ(slot.start_tick, static_cast<platform::Tick>(seen.back()));
        }
    }
    producer.join();
    // Equality at each index proves nothing was lost, duplicated or reordered.
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[i], i);
}

}  // namespace
}  // namespace zel
