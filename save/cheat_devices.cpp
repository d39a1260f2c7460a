#include "cheat_devices.h"

#include <algorithm>
#include <cstring>

namespace vmx {

namespace {

std::uint32_t U32LittleAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void PutU32Little(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool StartsWith(std::span<const std::uint8_t> head, std::uint64_t at, std::string_view text) {
    return head.size() >= at + text.size() &&
           std::equal(text.begin(), text.end(), head.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

// The file's bytes as the header's fields are read: from the head where it
// holds them, else through `read`; empty past the file's end.
class Fields {
public:
    Fields(std::uint64_t length, std::span<const std::uint8_t> head, const ReadBytes& read)
        : length_(length), head_(head), read_(read) {}

    std::optional<std::uint32_t> u32At(std::uint64_t at) const {
        if (at + 4 > length_) return std::nullopt;
        if (at + 4 <= head_.size()) return U32LittleAt(head_, static_cast<std::size_t>(at));
        std::array<std::uint8_t, 4> b{};
        if (read_(b, at) != b.size()) return std::nullopt;
        return U32LittleAt(b, 0);
    }

private:
    std::uint64_t length_;
    std::span<const std::uint8_t> head_;
    const ReadBytes& read_;
};

bool IsSharkPort(std::span<const std::uint8_t> head) {
    return head.size() >= sharkport::PlatformAt && U32LittleAt(head, sharkport::MagicLengthAt) == sharkport::Magic.size() &&
           StartsWith(head, sharkport::MagicAt, sharkport::Magic);
}

// Of the 512 bytes from `at`, those that lie before `end`.
std::uint64_t HeldOf(std::uint64_t at, std::uint64_t end) { return at >= end ? 0 : std::min<std::uint64_t>(ImageSize, end - at); }

DeviceFilePlace SharkPortPlace(std::uint64_t length, const Fields& fields) {
    DeviceFilePlace place;
    place.layout = FileLayout::SharkPort;
    // The three strings, each a length and that many bytes.
    std::uint64_t at = sharkport::TitleLengthAt;
    for (int s = 0; s < sharkport::StringCount; ++s) {
        const auto size = fields.u32At(at);
        if (!size) {
            place.saveAt = std::min(at, length);
            place.refusal = WriteRefusal::LengthsPastEnd;
            return place;
        }
        at += 4 + std::uint64_t{*size};
    }
    const auto p = fields.u32At(at);
    const std::uint64_t runAt = at + 4;
    place.saveAt = runAt + sharkport::CartHeaderSize;
    if (!p) {
        place.saveAt = std::min(place.saveAt, length);
        place.refusal = WriteRefusal::LengthsPastEnd;
        return place;
    }
    place.checksumFrom = runAt;
    place.checksumLength = *p;
    place.checksumAt = runAt + *p;
    // The save is what the payload and the file both hold of its 512 bytes.
    place.saveBytes = std::min(HeldOf(place.saveAt, runAt + *p), HeldOf(place.saveAt, length));
    if (place.checksumAt + 4 > length)
        place.refusal = WriteRefusal::LengthsPastEnd;
    else if (*p < sharkport::CartHeaderSize + ImageSize)
        place.refusal = WriteRefusal::PayloadTooShort;
    return place;
}

} // namespace

std::optional<DeviceFilePlace> FindDeviceFile(std::uint64_t length, std::span<const std::uint8_t> head,
                                              const ReadBytes& read) {
    if (IsSharkPort(head)) return SharkPortPlace(length, Fields(length, head, read));
    if (StartsWith(head, 0, gamesharksp::Magic)) {
        DeviceFilePlace place;
        place.layout = FileLayout::GameSharkSp;
        place.saveAt = gamesharksp::PayloadAt;
        place.saveBytes = HeldOf(place.saveAt, length);
        place.refusal = WriteRefusal::ChecksumUnknown;
        return place;
    }
    return std::nullopt;
}

std::optional<ChecksumCheck> CheckChecksum(const FoundSave& found, const ReadBytes& read) {
    using sharkport::ChecksumRule;
    if (found.place.layout != FileLayout::SharkPort || found.refusal == WriteRefusal::LengthsPastEnd) return std::nullopt;
    std::array<sharkport::Sum, 2> sums{{{ChecksumRule::Signed}, {ChecksumRule::Unsigned}}};
    if (!sharkport::CarryOn(read, found.checksumFrom, found.checksumFrom + found.checksumLength, sums)) return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    if (read(bytes, found.checksumAt) != bytes.size()) return std::nullopt;
    const std::uint32_t stored = U32LittleAt(bytes, 0);
    for (const sharkport::Sum& sum : sums)
        if (stored == sum.c) return ChecksumCheck{true, sum.rule};
    return ChecksumCheck{};
}

std::optional<bool> ChecksumHolds(const FoundSave& found, const ReadBytes& read) {
    const std::optional<ChecksumCheck> check = CheckChecksum(found, read);
    if (!check) return std::nullopt;
    return check->right;
}

std::optional<bool> ChecksumHolds(const FoundSave& found, std::span<const std::uint8_t> file) {
    return ChecksumHolds(found, MemoryReader(file));
}

namespace sharkport {

bool CarryOn(const ReadBytes& read, std::uint64_t from, std::uint64_t to, std::span<Sum> sums) {
    std::array<std::uint8_t, 16'384> chunk;
    for (std::uint64_t at = from; at < to;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), to - at));
        if (read(std::span(chunk.data(), want), at) != want) return false;
        for (Sum& sum : sums) sum.c = Checksum(std::span(chunk.data(), want), sum.c, sum.rule);
        at += want;
    }
    return true;
}

std::optional<std::uint32_t> ChecksumOf(const ReadBytes& read, std::uint64_t from, std::uint64_t to, std::uint32_t c,
                                        ChecksumRule rule) {
    Sum sum{rule, c};
    if (!CarryOn(read, from, to, std::span(&sum, 1))) return std::nullopt;
    return sum.c;
}

std::array<std::uint8_t, CartHeaderSize> CartHeaderOf(std::span<const std::uint8_t> rom) {
    std::array<std::uint8_t, CartHeaderSize> header{};
    for (const FromRom& f : CartHeaderFromRom)
        std::copy_n(rom.begin() + static_cast<std::ptrdiff_t>(f.romAt), f.length, header.begin() + static_cast<std::ptrdiff_t>(f.at));
    header[CartHeaderOneAt] = 1;
    return header;
}

std::vector<std::uint8_t> NewFile(const Image& save, std::span<const std::uint8_t, CartHeaderSize> cartHeader,
                                  std::string_view title, std::string_view date, std::size_t payloadLength) {
    std::vector<std::uint8_t> file;
    const auto putString = [&file](std::string_view s) {
        PutU32Little(file, static_cast<std::uint32_t>(s.size()));
        file.insert(file.end(), s.begin(), s.end());
    };
    putString(Magic);
    PutU32Little(file, GbaPlatform);
    putString(title);
    putString(date);
    putString({}); // the notes
    const std::size_t payload = std::max(payloadLength, save.size());
    PutU32Little(file, static_cast<std::uint32_t>(CartHeaderSize + payload));
    const std::size_t runAt = file.size();
    file.insert(file.end(), cartHeader.begin(), cartHeader.end());
    file.insert(file.end(), save.begin(), save.end());
    file.resize(file.size() + payload - save.size(), 0);
    PutU32Little(file, Checksum(std::span(file).subspan(runAt)));
    return file;
}

} // namespace sharkport

} // namespace vmx
