// Which slots each type converts, and with which group's scales.
#include "instruments/em_family/em_rows.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Every slot is marked filled, so a zero row can only mean the type gives that slot no group.
TEST(EmRows, EachTypeConvertsItsSlotsWithTheirGroupsScales) {
    // Every slot holds 0, so a row is the scale's maximum times its factor: the scale shows.
    const EmRowScales scales{{500.0f, 1.0f}, {500.0f, 2.0f}, {25.0f, 4.0f}, {25.0f, 8.0f}};
    std::array<EmSlot, kEmSlots> slots{};
    for (EmSlot& slot : slots) slot = {true, 0.0f};
    // Scales are read as profile 1, bar 1, profile 2, bar 2: P1 = 500 x 1, B1 = 500 x 2, P2 = 25 x
    // 4, B2 = 25 x 8.
    constexpr int P1 = 500, B1 = 1000, P2 = 100, B2 = 200;
    using Rows = std::array<std::int32_t, kEmSlots>;
    struct Case {
        InstrumentType type;
        Rows profile;
        Rows bar;
    };
    const Case cases[] = {
        {InstrumentType::Em31, {P1, P1, P2, P2, 0, 0, 0, 0}, {B1, B1, B2, B2, 0, 0, 0, 0}},
        {InstrumentType::Em38B, {P1, P1, P2, P2, 0, 0, 0, 0}, {B1, B1, B2, B2, 0, 0, 0, 0}},
        {InstrumentType::Em38Dd, {P1, P1, P2, P2, 0, 0, 0, 0}, {B1, B1, B2, B2, 0, 0, 0, 0}},
        {InstrumentType::Em38, {P1, P1, P2, P2, 0, 0, 0, 0}, {B1, B1, B2, B2, 0, 0, 0, 0}},
        {InstrumentType::Em34_3, {P1, P1, P1, P1, P1, P1, 0, 0}, {B1, B1, B1, B1, B1, B1, 0, 0}},
        {InstrumentType::Type5, {}, {}},
        {InstrumentType::Ice31, {P1, 0, P2, 0, 0, 0, 0, 0}, {B1, 0, B2, 0, 0, 0, 0, 0}},
        {InstrumentType::Em38Mk2, {P1, P1, P2, P2, P1, P1, P2, P2}, {B1, B1, B2, B2, B1, B1, B2, B2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(type_number(c.type));
        const EmRows rows = em_rows(c.type, slots, scales);
        EXPECT_EQ(rows.profile, c.profile);
        EXPECT_EQ(rows.bar, c.bar);
        // This works because every scale here gives a nonzero row, so a zero row is exactly a slot
        // without a group.
        for (std::size_t i = 0; i < kEmSlots; ++i)
            EXPECT_EQ(em_slot_group(c.type, i) != EmSlotGroup::None, c.profile[i] != 0) << "slot " << i;
    }
    // One past the last slot index still returns None instead of a group.
    EXPECT_EQ(em_slot_group(InstrumentType::Em38Mk2, kEmSlots), EmSlotGroup::None);
}

}  // namespace
}  // namespace zel
