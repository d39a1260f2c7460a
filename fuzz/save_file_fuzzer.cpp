// Any file, 0 to 70,000 bytes long, put into one container chosen by its
// first byte: as it is, with the 8-byte blocks of its first 512 bytes
// reversed, as the save inside a RetroArch .srm (usual or reversed), inside
// a file that is an .srm but for one byte of its flash area, whose save lies
// at 0, as the payload of a SharkPort file whose string lengths, P, checksum
// and end the input's next bytes choose (some of them broken, so that the
// file is never written), or of a GameShark SP file, which is never written;
// as the save item of an mGBA save state, raw or PNG (its chunk before or
// after the state's), or as the data of a Retron 5 file, packed or not, with
// or without the zero bytes before its header and a tail. A file that opens
// as a picture, a ROM or an archive is never written either. The file is
// read into the editor's slots with the library's in-memory reader; every
// slot shown in the window (or refused) and stored again; the slots written
// back in memory, in the order found, and read again; then the same file
// read and written once on a tmpfs, which must give the same slots and
// bytes. A packed save is inflated and deflated by the native codec, and its
// container's part made anew around it. Nothing may crash, and no byte may
// be lost: a slot that was shown and stored comes back with every
// interpreted field and byte 1 as they were, a refused slot comes back byte
// for byte, and every byte outside the save's 512 (and a container's part
// made anew) and the file's length stay as they were.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

#include "crc32.h"
#include "expected_image.h"
#include "foreign_files.h"
#include "fuzz_window.h"
#include "records.h"
#include "reversed_blocks.h"
#include "save_file.h"
#include "save_place.h"
#include "sharkport.h"
#include "mgba_state.h"
#include "retron5.h"
#include "srm.h"
#include "zlib_codec.h"

namespace {

using namespace vmx;
using testing::Bytes;
using testing::DefaultRecord;
using testing::ExpectedImage;
using testing::ReversedBlocks;
using testing::SrmBytes;
using testing::SrmSaveAt;

constexpr std::size_t MaxFileSize = 70'000;


// Whether the save's own 512 bytes show the reversed order: more records
// whose first block reads as a game (marker 255, slot code not 255) back to
// front than front to back, the signature at 448 counting as one more either way.
bool ShowsReversed(const Bytes& usual) {
    const Bytes turned = ReversedBlocks(usual);
    int forward = 0, backward = 0;
    for (std::size_t at = 0; at < 512; at += 128) {
        forward += usual[at] == 255 && usual[at + 7] != 255;
        backward += usual[at + 7] == 255 && usual[at] != 255;
    }
    forward += std::memcmp(usual.data() + 448, Signature.data(), Signature.size()) == 0;
    backward += std::memcmp(turned.data() + 448, Signature.data(), Signature.size()) == 0;
    return backward > forward;
}

// A game: the marker 255, in a record that is not all 0xFF as a chip that
// was never written holds it.
bool HoldsGame(const SaveSlot& r) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
    return r.marker == 255 && std::any_of(bytes, bytes + sizeof r, [](std::uint8_t b) { return b != 0xFF; });
}

// A value that no control of the window can take.
bool Unshowable(const SaveSlot& r) {
    if (!HoldsGame(r)) return false;
    const std::uint8_t flags[] = {r.ownsFists, r.ownsPistol, r.ownsShotgun, r.ownsChaingun,
                                  r.ownsRocketLauncher, r.ownsPlasmaRifle, r.ownsBfg9000, r.ownsChainsaw};
    return r.level > 24 || r.difficulty > 3 || r.currentWeapon > 7 ||
           std::any_of(std::begin(flags), std::end(flags), [](std::uint8_t f) { return f > 2; });
}

// What showing slot n of `record` and storing it again must leave.
SaveSlot Stored(const SaveSlot& record, int n) {
    SaveSlot r = record;
    if (!HoldsGame(record)) { // the defaults of an empty slot, byte 1 kept
        const Bytes defaults = DefaultRecord(n);
        std::memcpy(&r, defaults.data(), sizeof r);
        r.opaque1 = record.opaque1;
    }
    r.marker = 255;
    r.fixed3 = 24;
    r.fixed6 = 18;
    r.slotCode = static_cast<std::uint8_t>(n + 51);
    r.fixed8 = 0;
    r.fixed9 = 1;
    r.fixed10 = 0;
    r.fixed11 = 2;
    r.fixed22 = 9;
    r.fixed40 = r.fixed41 = r.fixed42 = r.fixed43 = r.fixed44 = r.fixed45 = 0;
    return r;
}

// ---- The containers: each input goes into one, chosen by its first byte ----

// Buffers kept from input to input, so that no input pays for allocating
// (and the sanitizer for mapping) a 139,264-byte file anew.
struct Buffers {
    Bytes file, written, onDisk;
};

// Where a container puts the save, and what a write may do there.
struct Where {
    Where(std::size_t at) : at(at) {} // a plain file or an .srm: the save at `at`, written there
    Where() = default;

    std::size_t at = 0;
    std::size_t held = 512; // of the save's bytes from `at`, those the container holds (0 after)
    FileLayout layout = FileLayout::Plain; // as the library is to find it
    WriteRefusal refusal = WriteRefusal::None;
    // A SharkPort file's checksum: at checksumAt, over [runFrom, runEnd).
    bool checksum = false;
    std::size_t checksumAt = 0, runFrom = 0, runEnd = 0;
    // A container that keeps its save packed: the bytes its stream inflates
    // to; and the part (a chunk, a header and data) that a write makes anew.
    std::optional<Bytes> packedItem;
    std::size_t partFrom = 0, partTo = 0;
};

// Puts the input into `file` as a container holds it; gives where the save
// lies in the file that results.
using MakeFile = Where (*)(std::span<const std::uint8_t> input, Bytes& file);

// Every whole 8-byte block of the 512 bytes from `from` turned back to front,
// as ReversedBlocks turns them at 0.
void Reverse(Bytes& bytes, std::size_t from) {
    for (std::size_t at = from; at + 8 <= std::min(from + 512, bytes.size()); at += 8)
        std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
}

// The input as RetroArch's VBA cores keep it: 0xFF all round, the input at
// 131,072 as far as the EEPROM's 8 KiB take it.
void PutInSrm(std::span<const std::uint8_t> input, Bytes& file) {
    file.assign(SrmBytes, 0xFF);
    std::copy_n(input.begin(), std::min<std::size_t>(input.size(), SrmBytes - SrmSaveAt),
                file.begin() + static_cast<std::ptrdiff_t>(SrmSaveAt));
}

Where AsItIs(std::span<const std::uint8_t> input, Bytes& file) {
    file.assign(input.begin(), input.end());
    return 0;
}

Where Reversed(std::span<const std::uint8_t> input, Bytes& file) {
    file.assign(input.begin(), input.end());
    Reverse(file, 0);
    return 0;
}

Where InSrm(std::span<const std::uint8_t> input, Bytes& file) {
    PutInSrm(input, file);
    Where w = SrmSaveAt;
    w.layout = FileLayout::RetroArchSrm;
    return w;
}

Where ReversedInSrm(std::span<const std::uint8_t> input, Bytes& file) {
    Where w = InSrm(input, file);
    Reverse(file, SrmSaveAt);
    return w;
}

// An .srm but for one byte of its flash area, where the input's first bytes
// say: no .srm at all, so its save lies at 0.
Where SrmLookAlike(std::span<const std::uint8_t> input, Bytes& file) {
    PutInSrm(input, file);
    std::size_t where = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(input.size(), 4); ++i) where = where * 256 + input[i];
    file[where % SrmSaveAt] = 0xFE;
    return 0;
}

void PutLe32(Bytes& file, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The input's byte k, or 0 past its end.
std::uint8_t Pick(std::span<const std::uint8_t> input, std::size_t k) { return k < input.size() ? input[k] : 0; }

// A SharkPort file whose payload is the input: the title's, the date's and
// the notes' lengths from its bytes 1 to 3 (the notes up to 700 bytes, so
// that the save may lie past the first 512), then byte 4 chooses P (right,
// too short for a save, past the end, or bytes 5 to 8 as they are), a wrong
// checksum, one made with the bytes taken unsigned, and an end cut short by
// up to 7 bytes (byte 5).
Where InSharkPort(std::span<const std::uint8_t> input, Bytes& file) {
    const std::size_t lengths[3] = {Pick(input, 1) % 32u, Pick(input, 2) % 32u, Pick(input, 3) % 8u * 100};
    const std::uint8_t how = Pick(input, 4);
    file.clear();
    const auto put32 = [&file](std::uint32_t v) { for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    put32(13);
    const std::string_view magic = "SharkPortSave";
    file.insert(file.end(), magic.begin(), magic.end());
    put32(0x000F0000);
    for (const std::size_t n : lengths) {
        put32(static_cast<std::uint32_t>(n));
        file.insert(file.end(), n, 'x');
    }
    const std::size_t pAt = file.size();
    const std::size_t runFrom = pAt + 4;
    put32(0);
    file.insert(file.end(), 28, 0x21);
    file.insert(file.end(), input.begin(), input.end());
    const std::size_t runEnd = file.size();
    const std::span run = std::span(file).subspan(runFrom);
    const std::uint32_t sum = (how & 32) ? testing::SharkPortSumUnsigned(run) : testing::SharkPortSum(run);
    put32((how & 8) ? sum ^ 0x00800001 : sum);
    const std::size_t right = runEnd - runFrom;
    std::uint64_t p = right;
    switch (how % 8) {
    case 5: p = right % (28 + 512); break;      // too short for a save
    case 6: p = right + 1 + how / 16; break;    // past the end
    case 7: p = static_cast<std::uint32_t>(Pick(input, 5) | Pick(input, 6) << 8 | Pick(input, 7) << 16 | Pick(input, 8) << 24); break;
    }
    PutLe32(file, pAt, static_cast<std::uint32_t>(p));
    if (how & 16) file.resize(file.size() - std::min<std::size_t>(file.size(), Pick(input, 5) % 8u));

    Where w;
    w.layout = FileLayout::SharkPort;
    w.at = runFrom + 28;
    // The save is what both the payload as P tells it and the file hold.
    const std::uint64_t end = std::min<std::uint64_t>(runFrom + p, file.size());
    w.held = end <= w.at ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(512, end - w.at));
    if (runFrom + p + 4 > file.size()) w.refusal = WriteRefusal::LengthsPastEnd;
    else if (p < 28 + 512) w.refusal = WriteRefusal::PayloadTooShort;
    w.checksum = w.refusal == WriteRefusal::None;
    w.checksumAt = static_cast<std::size_t>(runFrom + p);
    w.runFrom = runFrom;
    w.runEnd = static_cast<std::size_t>(runFrom + p);
    return w;
}

// A GameShark SP file whose payload is the input: read, never written.
Where InGameSharkSp(std::span<const std::uint8_t> input, Bytes& file) {
    file.assign(0x430, 0);
    const std::string_view magic = "ADVSAVEG";
    std::copy(magic.begin(), magic.end(), file.begin());
    file[0x1C] = 3;
    PutLe32(file, 0x42C, 0x12345678);
    file.insert(file.end(), input.begin(), input.end());
    Where w;
    w.layout = FileLayout::GameSharkSp;
    w.at = 0x430;
    w.held = std::min<std::size_t>(512, input.size());
    w.refusal = WriteRefusal::ChecksumUnknown;
    return w;
}

// The input as a save item (or a Retron 5 file's data): at least a save's
// 512 bytes, 0xFF after a shorter input.
Bytes ItemOf(std::span<const std::uint8_t> input) {
    Bytes item(input.begin(), input.end());
    if (item.size() < 512) item.resize(512, 0xFF);
    return item;
}

void PutBe32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void PutLe(Bytes& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A raw mGBA state whose save item is the input: a machine state of zeros
// but its magic, the table's entry for it and its end, then the item.
Where InRawState(std::span<const std::uint8_t> input, Bytes& file) {
    const Bytes item = ItemOf(input);
    file.assign(0x6'1000, 0);
    file[0] = 0x06;
    file[3] = 0x01;
    const std::size_t itemAt = file.size() + 32;
    PutLe(file, 2, 4);
    PutLe(file, item.size(), 4);
    PutLe(file, itemAt, 8);
    file.resize(itemAt, 0);
    file.insert(file.end(), item.begin(), item.end());
    Where w = itemAt;
    w.layout = FileLayout::MgbaState;
    return w;
}

void PutChunk(Bytes& file, std::string_view type, const Bytes& data) {
    PutBe32(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    PutBe32(file, Crc32(std::span(file).subspan(typeAt)));
}

// A PNG mGBA state whose save item is the input, packed in its chunk, the
// state's own chunk before it (byte 1 of the input chooses) or after it.
Where InPngState(std::span<const std::uint8_t> input, Bytes& file) {
    const Bytes item = ItemOf(input);
    const Bytes picture{0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0};
    file.assign(mgba_state::PngSignature.begin(), mgba_state::PngSignature.end());
    PutChunk(file, "IHDR", picture);
    const Bytes state = ZlibCodec().deflate(Bytes(64, 0));
    const bool stateFirst = Pick(input, 1) & 1;
    if (stateFirst) PutChunk(file, "gbAs", state);
    Where w;
    w.layout = FileLayout::MgbaStatePng;
    w.packedItem = item;
    w.partFrom = file.size();
    Bytes data;
    PutLe(data, 2, 4);
    PutLe(data, item.size(), 4);
    const Bytes stream = ZlibCodec().deflate(item);
    data.insert(data.end(), stream.begin(), stream.end());
    PutChunk(file, "gbAx", data);
    w.partTo = file.size();
    if (!stateFirst) PutChunk(file, "gbAs", state);
    PutChunk(file, "IEND", {});
    return w;
}

// A Retron 5 file whose data are the input: packed or not, after 0x20000
// zero bytes or not, with a tail or not, as byte 1 of the input chooses.
Where InRetron5(std::span<const std::uint8_t> input, Bytes& file) {
    const Bytes data = ItemOf(input);
    const std::uint8_t how = Pick(input, 1);
    const bool packed = how & 1;
    file.assign((how & 2) ? retron5::PaddedHeaderAt : 0, 0);
    const std::size_t headerAt = file.size();
    const Bytes stored = packed ? ZlibCodec().deflate(data) : data;
    file.insert(file.end(), {'R', 'T', 'N', '5'});
    PutLe(file, 1, 2);
    PutLe(file, packed ? 1 : 0, 2);
    PutLe(file, data.size(), 4);
    PutLe(file, stored.size(), 4);
    PutLe(file, 24, 4);
    PutLe(file, Crc32(data), 4);
    file.insert(file.end(), stored.begin(), stored.end());
    if (how & 4) file.insert(file.end(), {'t', 'a', 'i', 'l'});
    Where w = packed ? 0 : headerAt + 24;
    w.layout = FileLayout::Retron5;
    if (packed) w.packedItem = data;
    w.partFrom = headerAt;
    w.partTo = headerAt + 24 + stored.size();
    return w;
}

// What a file whose save lies at 0 plainly is instead, by its first bytes:
// a picture (but a PNG with an mGBA save state's chunks is none), a GBA ROM
// (its logo at 4, 0x96 at 0xB2), an archive. Such a file is never written.
ForeignFile ForeignOf(const Bytes& file) {
    const auto opens = [&file](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        return file.size() >= at + bytes.size() && std::equal(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (opens(0, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) {
        for (std::size_t at = 8; at + 8 <= std::min<std::size_t>(file.size(), 131'072);) {
            if (opens(at + 4, {'g', 'b', 'A', 's'}) || opens(at + 4, {'g', 'b', 'A', 'x'})) return ForeignFile::None;
            if (opens(at + 4, {'I', 'E', 'N', 'D'})) break;
            at += 12 + (std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 | std::size_t{file[at + 2]} << 8 | file[at + 3]);
        }
        return ForeignFile::Picture;
    }
    if (opens(0, {0xFF, 0xD8, 0xFF}) || opens(0, {'G', 'I', 'F', '8', '7', 'a'}) || opens(0, {'G', 'I', 'F', '8', '9', 'a'}) ||
        (opens(0, {'R', 'I', 'F', 'F'}) && opens(8, {'W', 'E', 'B', 'P'})))
        return ForeignFile::Picture;
    if (file.size() > 0xB2 && file[0xB2] == 0x96 &&
        std::equal(testing::NintendoLogo.begin(), testing::NintendoLogo.end(), file.begin() + 4))
        return ForeignFile::GameRom;
    if (opens(0, {'P', 'K', 3, 4}) || opens(0, {'P', 'K', 5, 6}) || opens(0, {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C}))
        return ForeignFile::Archive;
    return ForeignFile::None;
}

struct Container {
    const char* name;
    MakeFile make;
};

// One container an input: its first byte, modulo the table's length, picks
// the row (the byte stays part of the input). A new container is one more row.
constexpr Container Containers[] = {
    {"as it is", AsItIs},
    {"blocks reversed", Reversed},
    {"inside an .srm", InSrm},
    {"reversed inside an .srm", ReversedInSrm},
    {"an .srm but for one byte", SrmLookAlike},
    {"inside a SharkPort file", InSharkPort},
    {"inside a GameShark SP file", InGameSharkSp},
    {"inside a raw mGBA save state", InRawState},
    {"inside a PNG mGBA save state", InPngState},
    {"inside a Retron 5 file", InRetron5},
};

// ---- One round trip ----

// The 512 bytes of `file` from `at` on, 0 past its end (the support's SaveAt,
// copied whole rather than byte by byte, each of whose checks is traced).
Bytes SaveAt(const Bytes& file, std::size_t at, std::size_t held = 512) {
    Bytes b(512, 0);
    if (at < file.size())
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), std::min({held, std::size_t{512}, file.size() - at}), b.begin());
    return b;
}

SlotTable RecordsOf(const FoundSave& found) {
    const SaveContents contents = ContentsOf(found.bytes);
    FUZZ_CHECK(contents.order == found.place.order);
    return contents.table;
}

// A write into `original` that gave `written`: the save's 512 bytes at
// `where.at` are `image`, and every other byte is as it was, but for a
// SharkPort file's checksum, which is the sum of the bytes it covers as they
// now stand, made by the rule by which the stored one was made (the
// unsigned one only where the stored checksum is that sum and not the
// signed one). Whole ranges at once: byte by byte, each comparison is traced.
void CheckWritten(const Bytes& original, const Bytes& written, const Where& where, const Bytes& image) {
    const std::size_t at = where.at;
    FUZZ_CHECK(written.size() == std::max<std::size_t>(at + 512, original.size()));
    FUZZ_CHECK(SaveAt(written, at) == image);
    const auto from = [](const Bytes& v, std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(std::min(i, v.size())); };
    const std::size_t keptTo = where.checksum ? where.checksumAt : original.size();
    // A Retron 5 file's CRC before its data is made anew over them.
    if (where.layout == FileLayout::Retron5) {
        const std::size_t crcAt = where.partFrom + retron5::CrcAt;
        FUZZ_CHECK(std::equal(original.begin(), from(original, crcAt), written.begin()));
        FUZZ_CHECK(std::equal(from(original, crcAt + 4), from(original, at), from(written, crcAt + 4)));
        FUZZ_CHECK(retron5::Read(written, ZlibCodec()).crcHolds);
    } else {
        FUZZ_CHECK(std::equal(original.begin(), from(original, at), written.begin()));
    }
    FUZZ_CHECK(std::equal(from(original, at + 512), from(original, keptTo), from(written, at + 512)));
    if (!where.checksum) return;
    const auto run = [&where](const Bytes& file) { return std::span(file).subspan(where.runFrom, where.runEnd - where.runFrom); };
    const std::uint32_t stored = testing::Le32At(original, where.checksumAt);
    const bool unsignedRule = stored != testing::SharkPortSum(run(original)) && stored == testing::SharkPortSumUnsigned(run(original));
    FUZZ_CHECK(testing::Le32At(written, where.checksumAt) ==
               (unsignedRule ? testing::SharkPortSumUnsigned(run(written)) : testing::SharkPortSum(run(written))));
    FUZZ_CHECK(std::equal(from(original, keptTo + 4), original.end(), from(written, keptTo + 4)));
}

// A write into a container that keeps its save packed: the part that holds
// the save is made anew, every byte before and after it as it was, and the
// save read back is the image, the rest of the item as it was.
void CheckRepacked(const Bytes& original, const Bytes& written, const Where& where, const Bytes& image) {
    const std::size_t after = original.size() - where.partTo;
    FUZZ_CHECK(written.size() >= where.partFrom + after);
    FUZZ_CHECK(std::equal(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(where.partFrom), written.begin()));
    FUZZ_CHECK(std::equal(original.end() - static_cast<std::ptrdiff_t>(after), original.end(),
                          written.end() - static_cast<std::ptrdiff_t>(after)));
    const FoundSave again = FindSave(written, &ZlibCodec());
    FUZZ_CHECK(Bytes(again.bytes.begin(), again.bytes.end()) == image);
    const PackedStream& s = again.place.stream;
    const std::optional<Bytes> inflated = ZlibCodec().inflate(
        std::span(written).subspan(static_cast<std::size_t>(s.at), static_cast<std::size_t>(s.length)),
        static_cast<std::size_t>(s.size));
    FUZZ_CHECK(inflated && inflated->size() == where.packedItem->size());
    FUZZ_CHECK(std::equal(inflated->begin() + 512, inflated->end(), where.packedItem->begin() + 512));
    if (where.layout == FileLayout::Retron5) FUZZ_CHECK(retron5::Read(written, ZlibCodec()).crcHolds);
}

// `b.file`: the input in its container, `found` its save as the library's
// in-memory reader finds it, `at`: where the save lies in it. Read, shown in
// the window, stored and written again in memory, through the library's own
// reader and writer; then the same once through a real file.
void RoundTrip(fuzz::Window& w, Buffers& b, const FoundSave& found, const Where& where) {
    const std::size_t at = where.at;
    const Bytes& original = b.file;
    const Bytes save = where.packedItem ? SaveAt(*where.packedItem, 0) : SaveAt(original, at, where.held);
    const bool reversed = ShowsReversed(save);
    const BlockOrder order = reversed ? BlockOrder::Reversed : BlockOrder::Usual;
    const Bytes inOrder = reversed ? ReversedBlocks(save) : save;

    FUZZ_CHECK(found.place.order == order);
    FUZZ_CHECK(found.place.at == at);
    w.vars.Slots = RecordsOf(found);
    for (int n = 1; n <= SlotCount; ++n)
        FUZZ_CHECK(std::memcmp(&w.vars.Slots(n), inOrder.data() + 128 * (n - 1), sizeof(SaveSlot)) == 0);
    const SlotTable read = w.vars.Slots;

    SlotTable expected = read;
    bool refusedOnce = false;
    for (int n = 1; n <= SlotCount; ++n) {
        const bool refused = Unshowable(read(n));
        // The window refuses the first such slot of an input; the others the
        // library's check refuses, which is what the window asks. A refusal
        // is an exception, and each costs the sanitizer a sweep of its stacks.
        if (refused && refusedOnce) {
            FUZZ_CHECK(FirstUnshowable(read(n)).has_value());
            continue;
        }
        refusedOnce = refusedOnce || refused;
        // What the window shows is taken only where it is to stay unchanged.
        const fuzz::Shown before = refused ? fuzz::WhatIsShown(w) : fuzz::Shown{};
        bool shown = true;
        try {
            w.main.ShowSlot(n);
        } catch (const SlotDisplayError&) {
            shown = false;
        }
        FUZZ_CHECK(shown == !refused);
        if (!shown) {
            FUZZ_CHECK(fuzz::WhatIsShown(w) == before); // never half shown
            continue;
        }
        w.main.StoreSlot(n);
        expected(n) = Stored(read(n), n);
        FUZZ_CHECK(w.vars.Slots(n) == expected(n));
    }
    FUZZ_CHECK(w.vars.Slots == expected);

    b.written = original;
    FUZZ_CHECK(found.place.refusal == where.refusal);
    FUZZ_CHECK(PutSave(b.written, SaveImage(w.vars.Slots, order), &ZlibCodec()) == where.refusal);
    const Bytes& written = b.written;
    const Bytes image = reversed ? ReversedBlocks(ExpectedImage(expected)) : ExpectedImage(expected);
    if (where.refusal != WriteRefusal::None) {
        FUZZ_CHECK(written == original); // never written, in memory or on disk (below)
    } else {
        if (where.packedItem)
            CheckRepacked(original, written, where, image);
        else
            CheckWritten(original, written, where, image);
        const FoundSave again = FindSave(written, &ZlibCodec());
        // Where the save lies, and how; a short file has grown to 512 bytes.
        FUZZ_CHECK(testing::LiesOf(again.place) == testing::LiesOf(found.place));
        FUZZ_CHECK(RecordsOf(again) == expected);
    }

    // The file path, once: the same file read from a tmpfs, and the same
    // bytes written into it as in memory. The fault tests cover the disk.
    const std::filesystem::path& path = fuzz::ScratchFile();
    fuzz::PutFile(path, original);
    SlotTable fromDisk;
    try {
        FUZZ_CHECK(ReadSaveFile(path, fromDisk, &ZlibCodec()).place == found.place);
        WriteSaveFile(path, w.vars.Slots, order, &ZlibCodec());
        FUZZ_CHECK(where.refusal == WriteRefusal::None);
    } catch (const SaveFileError& e) {
        if (e.code() != make_error_code(where.refusal)) fuzz::Fail(std::string("the file path: ") + e.what());
    }
    FUZZ_CHECK(fromDisk == read);
    fuzz::GetFile(path, b.onDisk);
    FUZZ_CHECK(b.onDisk == written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)fuzz::ScratchFile();
    (void)fuzz::TheWindow(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Buffers buffers;
    fuzz::Window& w = fuzz::TheWindow();
    const std::span<const std::uint8_t> input(data, std::min(size, MaxFileSize));
    const Container& c = Containers[(size ? data[0] : 0) % std::size(Containers)];
    const Where where = c.make(input, buffers.file);
    const FoundSave found = FindSave(buffers.file, &ZlibCodec()); // the library's in-memory reader
    // A container told by its own bytes (a cheat device's file, a state, a
    // Retron 5 file) has a row of its own: one that another row made by
    // chance is left to it.
    if (found.place.layout != where.layout) return 0;
    Where expected = where;
    if (found.place.layout == FileLayout::Plain) {
        const ForeignFile foreign = ForeignOf(buffers.file);
        FUZZ_CHECK(found.place.foreign == foreign);
        if (foreign != ForeignFile::None) expected.refusal = WriteRefusal::ForeignFile;
    } else {
        FUZZ_CHECK(found.place.foreign == ForeignFile::None);
    }
    RoundTrip(w, buffers, found, expected);
    // The window back to the defaults: every input then leaves the controls'
    // texts and layouts as it found them, so that what Qt holds for them is
    // freed within the input that made it, and libFuzzer does not take the
    // rest for a leak and scan the heap for it.
    w.vars.Slots = SlotTable{};
    w.main.ShowSlot(1);
    fuzz::Settle();
    return 0;
}
