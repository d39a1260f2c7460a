// zlib's own streams and CRCs, and little- and big-endian fields, for the
// fixtures of the containers that keep a save compressed: made by zlib
// itself, apart from the code under test.
#pragma once

#include <cstdint>

#include <zlib.h>

#include "temp_dir.h"

namespace vmx::testing {

inline void PutLe(Bytes& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutBe32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// zlib's own stream of the bytes, at its default level.
inline Bytes Zlib(const Bytes& data) {
    uLongf n = compressBound(static_cast<uLong>(data.size()));
    Bytes out(n);
    compress(out.data(), &n, data.data(), static_cast<uLong>(data.size()));
    out.resize(n);
    return out;
}
inline std::uint32_t ZlibCrc(const Bytes& bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

} // namespace vmx::testing
