// The files of cheat devices, spelled out apart from the code under test: a
// SharkPort file (.sps) and a GameShark SP file (.gsv), built field by field
// from their tables, with lengths, P and checksum that a test may break.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "temp_dir.h"

namespace vmx::testing {

inline void PutLe32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Each byte signed, shifted left by the sum so far mod 24, added mod 2^32.
inline std::uint32_t SharkPortSum(std::span<const std::uint8_t> run) {
    std::uint32_t c = 0;
    for (std::uint8_t b : run) {
        const std::int32_t v = b < 0x80 ? b : b - 256;
        c = c + (static_cast<std::uint32_t>(v) << (c % 24));
    }
    return c;
}

// The same with each byte taken unsigned, as some software makes it.
inline std::uint32_t SharkPortSumUnsigned(std::span<const std::uint8_t> run) {
    std::uint32_t c = 0;
    for (std::uint8_t b : run) c = c + (std::uint32_t{b} << (c % 24));
    return c;
}

// 28 bytes of a cartridge header's copy: title, game code, the header's
// checksum, the maker, then 1 and zeros.
inline Bytes DoomCartHeader() {
    Bytes h{'D', 'O', 'O', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 'A', 'D', 'M', 'E', 0, 0, 0x5C, '7', 1};
    h.resize(28, 0);
    return h;
}

struct SharkPort {
    std::string title = std::string("DOOM\0\0\0\0\0\0\0\0", 12);
    std::string date = "12/25/2026 05:22:53 PM";
    std::string notes;
    Bytes cartHeader = DoomCartHeader();
    Bytes payload = Bytes(512, 0xFF);
    std::optional<std::uint32_t> p;        // 28 + the payload where not given
    std::optional<std::uint32_t> checksum; // the right one where not given
    std::uint32_t platform = 0x000F0000;   // the GBA's

    // Where the save, P and the checksum lie in the file.
    std::size_t pAt() const { return 21 + 4 + title.size() + 4 + date.size() + 4 + notes.size(); }
    std::size_t saveAt() const { return pAt() + 4 + 28; }
    std::size_t checksumAt() const { return pAt() + 4 + 28 + payload.size(); }

    Bytes run() const {
        Bytes r = cartHeader;
        r.insert(r.end(), payload.begin(), payload.end());
        return r;
    }

    Bytes file() const {
        Bytes f;
        PutLe32(f, 13);
        f.insert(f.end(), {'S', 'h', 'a', 'r', 'k', 'P', 'o', 'r', 't', 'S', 'a', 'v', 'e'});
        PutLe32(f, platform);
        for (const std::string* s : {&title, &date, &notes}) {
            PutLe32(f, static_cast<std::uint32_t>(s->size()));
            f.insert(f.end(), s->begin(), s->end());
        }
        PutLe32(f, p.value_or(static_cast<std::uint32_t>(28 + payload.size())));
        const Bytes r = run();
        f.insert(f.end(), r.begin(), r.end());
        PutLe32(f, checksum.value_or(SharkPortSum(r)));
        return f;
    }
};

// A payload as the device exports it for a small EEPROM: the save, then
// zeros to 64 KiB.
inline Bytes DevicePayload(const Bytes& save) {
    Bytes p = save;
    p.resize(65'536, 0);
    return p;
}

inline std::uint32_t Le32At(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A GameShark SP file: magic, an unknown checksum, the title, the type, the
// notes, the mark 78 56 34 12, the payload at 0x430.
inline Bytes GameSharkSpFile(const Bytes& payload, std::uint8_t type = 3) {
    // Made at its whole length: an insert after the header set off GCC 12's
    // -Warray-bounds where this is inlined.
    Bytes f(0x430 + payload.size(), 0);
    const std::string magic = "ADVSAVEG";
    std::copy(magic.begin(), magic.end(), f.begin());
    f[0x08] = 0x5A; // the checksum, whatever it is
    f[0x09] = 0xC3;
    const std::string title = "DOOM";
    std::copy(title.begin(), title.end(), f.begin() + 0x0C);
    f[0x1C] = type;
    f[0x42C] = 0x78;
    f[0x42D] = 0x56;
    f[0x42E] = 0x34;
    f[0x42F] = 0x12;
    std::copy(payload.begin(), payload.end(), f.begin() + 0x430);
    return f;
}

} // namespace vmx::testing
