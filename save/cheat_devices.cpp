/*
 * Finds a save inside a SharkPort or GameShark SP file, and rewrites or builds the SharkPort kind.
 * Each Find knows its format by the first bytes and fills a SavePlace with the save's offset, how
 * much of it the file holds and why a write would be refused. Write and CheckChecksum take their
 * offsets from that place, so a Find has to come first. Payload sums over a reader go through
 * CarryOn, which carries several at once so that both checksum rules cost one read.
 */
#include "cheat_devices.h"

#include <algorithm>
#include <cstring>

#include "layouts.h"

namespace vmx {

namespace {

// The caller makes sure that four bytes lie at `at`. Each byte is widened before its shift, as a
// byte of 128 or more moved up 24 bits would not fit a signed int.
std::uint32_t U32LittleAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void PutU32Little(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The size is compared first, so a head too short for the text gives false and is not read past
// its end.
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

    // A field that straddles the head's end is read whole through the reader: with a 512-byte
    // head, one at 510 would end at 514. A short read counts as past the end.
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
    // Held by reference, so the reader has to outlive this object.
    const ReadBytes& read_;
};

// The size test has to stay first, because U32LittleAt checks no bounds.
bool IsSharkPort(std::span<const std::uint8_t> head) {
    return head.size() >= sharkport::PlatformAt && U32LittleAt(head, sharkport::MagicLengthAt) == sharkport::Magic.size() &&
           StartsWith(head, sharkport::MagicAt, sharkport::Magic);
}

// Of the 512 bytes from `at`, those that lie before `end`.
std::uint64_t HeldOf(std::uint64_t at, std::uint64_t end) { return at >= end ? 0 : std::min<std::uint64_t>(ImageSize, end - at); }

} // namespace

namespace sharkport {

// Empty means another format. A damaged SharkPort file still gives a place, with the refusal that
// says what is wrong.
std::optional<SavePlace> Find(const FileView& file) {
    if (!IsSharkPort(file.head)) return std::nullopt;
    const std::uint64_t length = file.length;
    const Fields fields(length, file.head, file.read);
    SavePlace place;
    place.layout = FileLayout::SharkPort;
    // A file cut short before its lengths lead to the save holds none of it.
    const auto cutShort = [&](std::uint64_t at) {
        place.at = std::min(at, length);
        place.contentFrom = place.at;
        place.contentTo = length;
        place.refusal = WriteRefusal::LengthsPastEnd;
        place.endsBeforeSave = true;
        return place;
    };
    // A file too short for it is too short for the title's length too.
    const auto platform = fields.u32At(PlatformAt);
    // The three strings, each a length and that many bytes.
    std::uint64_t at = TitleLengthAt;
    for (int s = 0; s < StringCount; ++s) {
        const auto size = fields.u32At(at);
        if (!size) return cutShort(at);
        // Summed in 64 bits, so a length near 4 GiB cannot wrap round to an earlier offset; the
        // next u32At then finds nothing. A 5-byte title whose length stands at 21 puts the date's
        // length at 30.
        at += 4 + std::uint64_t{*size};
    }
    const auto p = fields.u32At(at);
    const std::uint64_t runAt = at + 4;
    if (!p) return cutShort(runAt + CartHeaderSize);
    place.at = runAt + CartHeaderSize;
    place.sumFrom = runAt;
    place.sumLength = *p;
    place.sumAt = runAt + *p;
    // The save is what the payload and the file both hold of its 512 bytes;
    // the payload, as far as P says within the file, decides whether it is blank.
    place.held = std::min(HeldOf(place.at, runAt + *p), HeldOf(place.at, length));
    place.contentFrom = std::min(place.at, length);
    // A P below the header's 28 bytes ends before the save; the max then leaves an empty range
    // instead of a reversed one.
    place.contentTo = std::max(place.contentFrom, std::min(length, runAt + *p));
    // Tested before the lengths, so another console's file is refused as such even if it is also
    // cut short.
    if (platform != GbaPlatform) {
        place.held = 0;
        place.contentTo = place.contentFrom;
        place.refusal = WriteRefusal::OtherConsole;
    } else if (place.sumAt + 4 > length) {
        place.refusal = WriteRefusal::LengthsPastEnd;
        // A file cut within its checksum still holds the whole save: it is refused, but does not
        // end before the save.
        place.endsBeforeSave = place.held == 0; // before the save the lengths lead to
    } else if (*p < CartHeaderSize + ImageSize) {
        // With P at 539 only 511 bytes are left for the save, and writing 512 would run into the
        // checksum.
        place.refusal = WriteRefusal::PayloadTooShort;
    }
    return place;
}

// Needs a place without a refusal, so that the save and the checksum both lie within the file.
// Edits are added only once every read has succeeded; false leaves the list as it was.
bool Write(const WriteInput& in, std::vector<Edit>& edits) {
    const SavePlace& place = in.place;
    const ReadBytes& read = in.file.read;
    // The checksum runs over the cartridge's header, the new save and the
    // rest of the payload as it stands, by the rule by which the stored one
    // was made: the rule whose sum of the old bytes it is, else the signed
    // one. One read of the payload carries every sum on.
    std::array<Sum, 2> before{{{ChecksumRule::Signed}, {ChecksumRule::Unsigned}}};
    Image old{};
    std::array<std::uint8_t, 4> stored{};
    bool whole = CarryOn(read, place.sumFrom, place.at, before) && read(old, place.at) == old.size();
    // Old bytes signed and unsigned at 0 and 1, new bytes signed and unsigned at 2 and 3. All four
    // go on from the header's sums, which old and new share.
    std::array<Sum, 4> sums{};
    for (std::size_t i = 0; i < before.size(); ++i) {
        sums[i] = {before[i].rule, Checksum(old, before[i].c, before[i].rule)};
        sums[2 + i] = {before[i].rule, Checksum(in.save, before[i].c, before[i].rule)};
    }
    whole = whole && CarryOn(read, place.at + ImageSize, place.sumFrom + place.sumLength, sums) &&
            read(stored, place.sumAt) == stored.size();
    if (!whole) return false;
    const std::uint32_t was = U32LittleAt(stored, 0);
    // Where both rules give the stored sum, or neither does, the signed one is used.
    const bool unsignedRule = was != sums[0].c && was == sums[1].c;
    std::vector<std::uint8_t> checksum;
    PutU32Little(checksum, sums[unsignedRule ? 3 : 2].c);
    edits.push_back({place.at, ImageSize, {in.save.begin(), in.save.end()}});
    edits.push_back({place.sumAt, checksum.size(), checksum});
    return true;
}

std::optional<std::vector<std::uint8_t>> Make(const Image& save, const NewFileParts& parts) {
    // first<CartHeaderSize>() below needs at least that many bytes, so another size is turned away
    // here.
    if (parts.cartHeader.size() != CartHeaderSize) return std::nullopt;
    return NewFile(save, parts.cartHeader.first<CartHeaderSize>(), parts.title, parts.date);
}

} // namespace sharkport

namespace gamesharksp {

std::optional<SavePlace> Find(const FileView& file) {
    if (!StartsWith(file.head, 0, Magic)) return std::nullopt;
    SavePlace place;
    place.layout = FileLayout::GameSharkSp;
    place.at = PayloadAt;
    place.held = HeldOf(place.at, file.length);
    // Clamped, as a file may end before its payload; `at` itself still names where the payload
    // would start.
    place.contentFrom = std::min(place.at, file.length);
    place.contentTo = file.length;
    place.refusal = WriteRefusal::ChecksumUnknown;
    place.endsBeforeSave = place.held == 0; // at or before its payload
    return place;
}

} // namespace gamesharksp

// Empty means that no check could be made, a failed read included. A payload too short for a save
// is still checked, since its sum covers whatever length P gives.
std::optional<ChecksumCheck> CheckChecksum(const FoundSave& found, const ReadBytes& read) {
    using sharkport::ChecksumRule;
    const SavePlace& place = found.place;
    if (place.layout != FileLayout::SharkPort || place.sumLength == 0 || place.refusal == WriteRefusal::LengthsPastEnd ||
        place.refusal == WriteRefusal::OtherConsole)
        return std::nullopt;
    std::array<sharkport::Sum, 2> sums{{{ChecksumRule::Signed}, {ChecksumRule::Unsigned}}};
    if (!sharkport::CarryOn(read, place.sumFrom, place.sumFrom + place.sumLength, sums)) return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    if (read(bytes, place.sumAt) != bytes.size()) return std::nullopt;
    const std::uint32_t stored = U32LittleAt(bytes, 0);
    for (const sharkport::Sum& sum : sums)
        if (stored == sum.c) return ChecksumCheck{true, sum.rule};
    return ChecksumCheck{};
}

// The optional tells whether a check was made, its value whether the sum was right; testing the
// optional alone does not show a good checksum.
std::optional<bool> ChecksumHolds(const FoundSave& found, const ReadBytes& read) {
    const std::optional<ChecksumCheck> check = CheckChecksum(found, read);
    if (!check) return std::nullopt;
    return check->right;
}

std::optional<bool> ChecksumHolds(const FoundSave& found, std::span<const std::uint8_t> file) {
    return ChecksumHolds(found, MemoryReader(file));
}

namespace sharkport {

// Each sum goes on from the value it holds, so a run can be split over several calls. An empty
// range succeeds without a read. After false the sums may cover only part of the range and are of
// no use.
bool CarryOn(const ReadBytes& read, std::uint64_t from, std::uint64_t to, std::span<Sum> sums) {
    std::array<std::uint8_t, 16'384> chunk;
    for (std::uint64_t at = from; at < to;) {
        // The last piece is cut to what is left: 40,000 bytes go as 16,384, 16,384 and 7,232.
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

// The ROM has to reach the end of every range in CartHeaderFromRom. Bytes that no range fills stay
// 0, except the one set to 1 after the copying.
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
    // Never less than the save, so the resize below only adds zeros: a payloadLength of 8,192
    // gives a P of 8,220 and 7,680 zeros after the save.
    const std::size_t payload = std::max(payloadLength, save.size());
    PutU32Little(file, static_cast<std::uint32_t>(CartHeaderSize + payload));
    // Taken after P is written, because the checksum covers the header, save and padding but not P
    // itself.
    const std::size_t runAt = file.size();
    file.insert(file.end(), cartHeader.begin(), cartHeader.end());
    file.insert(file.end(), save.begin(), save.end());
    file.resize(file.size() + payload - save.size(), 0);
    PutU32Little(file, Checksum(std::span(file).subspan(runAt)));
    return file;
}

} // namespace sharkport

} // namespace vmx
