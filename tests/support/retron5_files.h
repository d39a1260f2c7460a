// Retron 5 files, spelled out apart from the code under test: the 24-byte
// header field by field, the data as they are or as zlib's stream, and the
// fields a test may break.
#pragma once

#include <cstdint>
#include <optional>

#include "zlib_bytes.h"

namespace vmx::testing {

struct Retron5 {
    Bytes data = Bytes(512, 0xFF);
    bool packed = true;
    std::size_t zeros = 0;  // zero bytes before the header
    Bytes tail;             // bytes after the data
    std::uint16_t version = 1;
    std::optional<std::uint32_t> originalSize, packedSize, dataOffset, crc;
    std::optional<Bytes> stream; // zlib's stream of the data where not given

    Bytes stored() const { return packed ? stream.value_or(Zlib(data)) : data; }
    Bytes file() const {
        Bytes f(zeros, 0);
        f.insert(f.end(), {'R', 'T', 'N', '5'});
        PutLe(f, version, 2);
        PutLe(f, packed ? 1 : 0, 2);
        const Bytes s = stored();
        PutLe(f, originalSize.value_or(static_cast<std::uint32_t>(data.size())), 4);
        PutLe(f, packedSize.value_or(static_cast<std::uint32_t>(s.size())), 4);
        PutLe(f, dataOffset.value_or(24), 4);
        PutLe(f, crc.value_or(ZlibCrc(data)), 4);
        f.insert(f.end(), s.begin(), s.end());
        f.insert(f.end(), tail.begin(), tail.end());
        return f;
    }
};

} // namespace vmx::testing
