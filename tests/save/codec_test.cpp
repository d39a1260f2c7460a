// The CRC-32 that PNG chunks and Retron 5 files carry, and the native codec:
// a stream inflates only to exactly the size its container gives.
#include <gtest/gtest.h>

#include "crc32.h"
#include "temp_dir.h"
#include "zlib_bytes.h"
#include "zlib_codec.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::RandomBytes;
using testing::Zlib;

constexpr std::array<std::uint8_t, 9> Digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
static_assert(Crc32(Digits) == 0xCBF4'3926); // the check value of CRC-32
static_assert(Crc32({}) == 0);

TEST(Crc32, IsZlibsCarriedOnOverPieces) {
    const Bytes b = RandomBytes(70'000, 1);
    EXPECT_EQ(Crc32(b), testing::ZlibCrc(b));
    EXPECT_EQ(Crc32(std::span(b).subspan(1000), Crc32(std::span(b).first(1000))), testing::ZlibCrc(b));
}

TEST(ZlibCodec, InflatesToExactlyTheSizeGivenAndNoOther) {
    const Bytes data = RandomBytes(8192, 2);
    const Bytes z = Zlib(data);
    EXPECT_EQ(ZlibCodec().inflate(z, data.size()), data);
    EXPECT_EQ(ZlibCodec().inflate(z, data.size() - 1), std::nullopt);
    EXPECT_EQ(ZlibCodec().inflate(z, data.size() + 1), std::nullopt);
    Bytes junk = z;
    junk.push_back(0);
    EXPECT_EQ(ZlibCodec().inflate(junk, data.size()), std::nullopt);
    EXPECT_EQ(ZlibCodec().inflate(std::span(z).first(z.size() - 1), data.size()), std::nullopt);
    EXPECT_EQ(ZlibCodec().inflate({}, 0), std::nullopt);
}

TEST(ZlibCodec, DeflatesAsZlibsDefaultLevel) {
    const Bytes data = RandomBytes(512, 3);
    EXPECT_EQ(ZlibCodec().deflate(data), Zlib(data));
    EXPECT_EQ(ZlibCodec().inflate(ZlibCodec().deflate(Bytes{}), 0), Bytes{});
}

} // namespace
} // namespace vmx
