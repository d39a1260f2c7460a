#include "zlib_codec.h"

#include <limits>
#include <new>

#include <zlib.h>

namespace vmx {

namespace {

class Zlib final : public Codec {
public:
    std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> stream,
                                                     std::size_t size) const override {
        if (stream.size() > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max())
            return std::nullopt;
        // One byte more than the size, so that a stream that gives more is seen.
        std::vector<std::uint8_t> out(size + 1);
        z_stream z{};
        if (inflateInit(&z) != Z_OK) return std::nullopt;
        z.next_in = const_cast<Bytef*>(stream.data()); // zlib's API takes no const; it only reads
        z.avail_in = static_cast<uInt>(stream.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int result = ::inflate(&z, Z_FINISH);
        const bool whole = result == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
        inflateEnd(&z);
        if (!whole) return std::nullopt;
        out.resize(size);
        return out;
    }

    std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes) const override {
        uLongf length = compressBound(static_cast<uLong>(bytes.size()));
        std::vector<std::uint8_t> out(length);
        if (compress2(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
            throw std::bad_alloc(); // the only failure compress2 has with a buffer of compressBound's size
        out.resize(length);
        return out;
    }
};

} // namespace

const Codec& ZlibCodec() {
    static const Zlib codec;
    return codec;
}

} // namespace vmx
