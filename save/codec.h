// Compression for the containers that keep the save inside a zlib stream
// (the PNG form of an mGBA save state, a Retron 5 file). The containers never
// compress anything themselves: they say which stream holds the save and take
// the bytes it inflates to, and they give the bytes to deflate and take the
// stream made of them. Natively a Codec does that in one call (zlib_codec.h,
// Debian's zlib); the web page does it between two calls into the module,
// with the browser's own streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vmx {

// A zlib stream held in a file: where it lies, how long it is, and how many
// bytes it inflates to as the file says.
struct PackedStream {
    std::uint64_t at = 0;
    std::uint64_t length = 0;
    std::uint64_t size = 0;

    friend constexpr bool operator==(const PackedStream&, const PackedStream&) = default;
};

// The largest save that a container's stream is inflated for: a 128 KiB
// flash chip, the largest a GBA cartridge has. A size past it is damage, and
// nothing that large is ever allocated for it.
inline constexpr std::uint64_t LargestSave = 0x2'0000;

class Codec {
public:
    virtual ~Codec() = default;
    // The bytes the zlib stream inflates to, where it inflates to exactly
    // `size` bytes and ends where its bytes end; empty otherwise.
    virtual std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> stream,
                                                             std::size_t size) const = 0;
    // A zlib stream of the bytes.
    virtual std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes) const = 0;
};

} // namespace vmx
