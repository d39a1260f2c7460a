#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "records.h"
#include "save_slot.h"
#include "slot_values.h"
#include "vars.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::BytesOf;

TEST(SaveSlot, OnlyMarker255HoldsAGame) {
    for (int marker : {0, 1, 127, 128, 254, 255}) {
        SaveSlot s{};
        s.marker = static_cast<std::uint8_t>(marker);
        EXPECT_EQ(s.holdsGame(), marker == 255) << marker;
    }
}

TEST(SaveSlot, ConstantsAreWrittenAtTheirOffsetsAndNothingElseChanges) {
    for (int n = 1; n <= SlotCount; ++n) {
        SaveSlot s{};
        std::memset(&s, 0xA5, sizeof s);
        WriteConstants(s, n);
        const auto b = BytesOf(s);

        Bytes expected(SaveSlot::Size, 0xA5);
        expected[0] = 255;
        expected[3] = 24;
        expected[6] = 18;
        expected[7] = static_cast<std::uint8_t>(51 + n);
        expected[8] = 0;
        expected[9] = 1;
        expected[10] = 0;
        expected[11] = 2;
        expected[22] = 9;
        for (int i = 40; i <= 45; ++i) expected[static_cast<std::size_t>(i)] = 0;
        EXPECT_EQ(b, expected) << "slot " << n;
    }
}

TEST(SaveSlot, SlotCodeIsSlotNumberPlus51) {
    EXPECT_EQ(SlotCodeFor(1), 52);
    EXPECT_EQ(SlotCodeFor(2), 53);
    EXPECT_EQ(SlotCodeFor(3), 54);
    EXPECT_EQ(SlotCodeFor(4), 55);
}

TEST(SaveSlot, CountFieldsHoldTheirBytesInFieldOrder) {
    SaveSlot s{};
    s.health.setLittleEndianWord(static_cast<std::int16_t>(0x6400)); // count 100
    s.maxRockets.setLittleEndianWord(static_cast<std::int16_t>(0x3412));
    const auto b = BytesOf(s);
    EXPECT_EQ(b[14], 0x00);
    EXPECT_EQ(b[15], 0x64);
    EXPECT_EQ(b[46], 0x12);
    EXPECT_EQ(b[47], 0x34);
}

TEST(SlotTable, IsNumberedFromOneAndStartsZeroed) {
    SlotTable t;
    for (const auto& r : t.records) EXPECT_EQ(BytesOf(r), Bytes(48, 0));
    t(1).marker = 1;
    t(4).marker = 4;
    EXPECT_EQ(t.records[0].marker, 1);
    EXPECT_EQ(t.records[3].marker, 4);

    Vars v;
    EXPECT_EQ(v.CurrentSlot, 0);
    EXPECT_EQ(v.Slots, SlotTable{});
}

// The option flags' check: bits ORed, not summed, and exactly five flags.
TEST(SlotValueChecks, OptionFlagsTakeEachOfTheFiveBitsOnce) {
    const auto withBits = [](std::vector<int> bits) {
        std::vector<SlotValue> values;
        for (const SlotValue& v : SlotValues)
            if (!std::holds_alternative<OptionFlag>(v.field)) values.push_back(v);
        for (int bit : bits) values.push_back({"flag", OptionFlag{bit}, 0});
        return values;
    };
    EXPECT_TRUE(slot_values_checks::EveryOptionBitOnce(SlotValues));
    EXPECT_TRUE(slot_values_checks::EveryOptionBitOnce(withBits({4, 3, 2, 1, 0})));
    EXPECT_FALSE(slot_values_checks::EveryOptionBitOnce(withBits({0, 0, 0, 2, 3, 4}))) << "sums to 31";
    EXPECT_FALSE(slot_values_checks::EveryOptionBitOnce(withBits({0, 1, 2, 3, 4, 4})));
    EXPECT_FALSE(slot_values_checks::EveryOptionBitOnce(withBits({0, 1, 2, 3})));
    EXPECT_FALSE(slot_values_checks::EveryOptionBitOnce(withBits({0, 1, 2, 3, 5})));
}

} // namespace
} // namespace vmx
