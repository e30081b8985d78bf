#include "framework/util/half_type_helper.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

TEST(HalfTypeHelperTest, FloatsBecomeTheNearestHalfWithTiesToTheEven) {
    struct Case {
        float value;
        std::uint16_t half;
    };
    const Case cases[] = {
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},         // the largest half
        {6.103515625e-05f, 0x0400}, // the smallest normal half
        {5.9604645e-08f, 0x0001},   // the smallest subnormal half, 2^-24
        {2.98023224e-08f, 0x0000},  // 2^-25 lies halfway to 0, and 0 is even
        {4.4703484e-08f, 0x0001},   // 1.5 * 2^-25 is nearer to 2^-24
        {1.00048828125f, 0x3C00},   // halfway between 1 and the next half: to the even 1
        {1.00146484375f, 0x3C02},   // halfway between 0x3C01 and 0x3C02: to the even 0x3C02
        {1.0009765625f, 0x3C01},    // exact
        {2047.5f, 0x6800},          // a tie carried up into the next power of two
        {2049.0f, 0x6800},          // halves are 2 apart here: a tie down to the even 2048
        {2051.0f, 0x6802},          // and one up to the even 2052
        {65519.0f, 0x7BFF},         // just under halfway to 65536 stays finite
        {65520.0f, 0x7C00},         // halfway rounds up, out of range
        {1e10f, 0x7C00},
        {-1e10f, 0xFC00},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {std::numeric_limits<float>::denorm_min(), 0x0000},
        {6.097555e-05f, 0x03FF}, // the largest subnormal half
        {6.1035e-05f, 0x0400},   // a subnormal that rounds up into the normals
    };
    for (const Case& each : cases)
        EXPECT_EQ(HalfTypeHelper::Convert(each.value), each.half) << each.value;
}

TEST(HalfTypeHelperTest, HalvesBecomeTheFloatsTheyStandFor) {
    struct Case {
        std::uint16_t half;
        float value;
    };
    const Case cases[] = {
        {0x3C00, 1.0f},           {0xC000, -2.0f},         {0x7BFF, 65504.0f},
        {0x0001, 5.9604645e-08f}, {0x03FF, 6.097555e-05f}, {0x0400, 6.103515625e-05f},
        {0x3555, 0.33325195f},
    };
    for (const Case& each : cases)
        EXPECT_EQ(HalfTypeHelper::Convert(each.half), each.value) << std::hex << each.half;
    EXPECT_TRUE(std::signbit(HalfTypeHelper::Convert(std::uint16_t{0x8000})));
    EXPECT_EQ(HalfTypeHelper::Convert(std::uint16_t{0xFC00}), -std::numeric_limits<float>::infinity());

    // Every finite half survives the way there and back.
    for (std::uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        const auto half = static_cast<std::uint16_t>(bits);
        if ((half & 0x7C00) != 0x7C00) {
            ASSERT_EQ(HalfTypeHelper::Convert(HalfTypeHelper::Convert(half)), half) << std::hex << bits;
        }
    }
}

TEST(HalfTypeHelperTest, ANaNStaysANaNBothWays) {
    const std::uint16_t half = HalfTypeHelper::Convert(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(half & 0x7C00, 0x7C00);
    EXPECT_NE(half & 0x03FF, 0);
    // A payload only in the bits that a half drops must not turn into infinity.
    EXPECT_NE(HalfTypeHelper::Convert(std::bit_cast<float>(0x7F800001u)) & 0x03FF, 0);
    EXPECT_TRUE(std::isnan(HalfTypeHelper::Convert(std::uint16_t{0x7E00})));
    EXPECT_TRUE(std::isnan(HalfTypeHelper::Convert(std::uint16_t{0xFC01})));
}

} // namespace
