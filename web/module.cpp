// The save rules for the web page. The page owns the state (the four records,
// the block order); each export takes its input from one of the buffers below,
// which the page fills through the module's memory, and leaves its result
// there. Plain C names and integers only, so the page needs no generated glue.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "count_text.h"
#include "save_file.h"
#include "slot_values.h"

#define VMX_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

using namespace vmx;

// Far more than a count box's text: the user types at most six characters,
// and what the rule writes back is the shortest text of a number.
constexpr std::size_t TextCapacity = 4096;

// As much of a file, from its first byte, as finding its save can take in
// any layout: the 512 bytes at the start, or a RetroArch .srm's flash room
// and the save behind it. A SharkPort export of 64 KiB (its checksum, made
// anew by a Save, covers the whole payload) fits too.
constexpr std::size_t FileCapacity = SrmSaveOffset + ImageSize;

struct Exchange {
    Image image{};                  // a save's 512 bytes, found or to write
    SlotTable table{};              // the four records, 48 bytes each, slot 1 first
    ValueSet values{};              // one slot's values, in the order of SlotValues
    char text[TextCapacity]{};      // a count box's text, UTF-8
    std::uint8_t file[FileCapacity]{}; // a file's first bytes, as the page has read them
    FoundSave found{};              // the save found last: where it lies, what the file is
    Image loaded{};                 // the bytes that the page's last Load of that file found there
    SaveWrite write{};              // what a Save of the image puts into the file planned last
    std::array<std::uint8_t, 4> checksum{}; // the plan's checksum or CRC, where it writes one
    double sumAt = -1;                      // and where
};
Exchange io;

BlockOrder OrderOf(int order) { return order ? BlockOrder::Reversed : BlockOrder::Usual; }

} // namespace

VMX_EXPORT("image") std::uint8_t* ImageBuffer() { return io.image.data(); }
VMX_EXPORT("table") std::uint8_t* TableBuffer() { return reinterpret_cast<std::uint8_t*>(io.table.records.data()); }
VMX_EXPORT("values") int* ValuesBuffer() { return io.values.data(); }
VMX_EXPORT("text") char* TextBuffer() { return io.text; }
VMX_EXPORT("imageSize") int ImageBytes() { return static_cast<int>(ImageSize); }
VMX_EXPORT("tableSize") int TableBytes() { return static_cast<int>(sizeof io.table.records); }
VMX_EXPORT("valueCount") int ValueCount() { return static_cast<int>(io.values.size()); }
VMX_EXPORT("textCapacity") int TextBytes() { return static_cast<int>(TextCapacity); }
VMX_EXPORT("file") std::uint8_t* FileBuffer() { return io.file; }
VMX_EXPORT("fileCapacity") int FileBytes() { return static_cast<int>(FileCapacity); }

namespace {

// The file's first `known` bytes as the page has put them into the file
// buffer; a read past them gives nothing and raises `need` to its end.
ReadBytes BufferReader(std::uint64_t size, std::uint64_t known, std::uint64_t& need) {
    return [size, known, &need](std::span<std::uint8_t> buffer, std::uint64_t offset) -> std::size_t {
        if (offset >= size) return 0;
        const std::uint64_t end = std::min<std::uint64_t>(offset + buffer.size(), size);
        if (end > known) {
            need = std::max(need, end);
            return 0;
        }
        std::memcpy(buffer.data(), io.file + offset, static_cast<std::size_t>(end - offset));
        return static_cast<std::size_t>(end - offset);
    };
}

} // namespace

// Finds the save of a file of `length` bytes whose first `have` bytes the
// page has put into the file buffer, as every front end finds it. Where that
// takes bytes beyond them, gives how many from the start it takes, for the
// page to read and ask again; once found, gives 0 and leaves the save's 512
// bytes in the image buffer (zeros past a short file's end).
VMX_EXPORT("findSave") double FindSaveOf(double length, double have) {
    const auto size = static_cast<std::uint64_t>(length);
    const auto known = static_cast<std::uint64_t>(have);
    std::uint64_t need = 0;
    // Whether the file is blank may take more of it than the buffer holds:
    // the check stops where the buffer ends, and blankCheckFrom asks for the rest.
    const FoundSave found = FindSave(size, BufferReader(size, known, need), nullptr, FileCapacity);
    if (need > known) return static_cast<double>(need);
    io.found = found;
    io.image = found.bytes;
    return 0;
}

// Where the blank check of the file found last wants its next bytes (up to
// blankCheckTo), which the page puts at the start of the file buffer and
// gives to checkBlank; -1 once it wants none, and the file's kind is known.
VMX_EXPORT("blankCheckFrom") double BlankCheckFrom() {
    return BlankCheckWants(io.found) ? static_cast<double>(io.found.checkedTo) : -1;
}
VMX_EXPORT("blankCheckTo") double BlankCheckTo() { return static_cast<double>(io.found.place.contentTo); }
// Takes the first n bytes of the file buffer, the file's bytes from blankCheckFrom on.
VMX_EXPORT("checkBlank") void CheckBlank(int n) {
    ContinueBlankCheck(io.found, std::span(io.file, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(FileCapacity)))));
}

// The 512 bytes that the page's last Load of the file found (findSave's
// image then), for saveQuestion.
VMX_EXPORT("loaded") std::uint8_t* LoadedBuffer() { return io.loaded.data(); }

// Whether a Save into the file found last asks the user first, and what, by
// the rule that every front end follows (SaveQuestion: 0 none, 1 it holds
// no saved game, 2 it holds saved games that are not the ones shown), given
// whether the slots shown came from a Load of it (withLoaded, the loaded
// buffer holding what that Load found) or not.
VMX_EXPORT("saveQuestion") int SaveQuestionOfFound(int withLoaded) {
    return static_cast<int>(AsksBeforeSaving(io.found, withLoaded ? &io.loaded : nullptr));
}

// Whether the file found last is a cheat device's file that ends before its
// save, so that it holds none of it (1), or not (0).
VMX_EXPORT("endsBeforeSave") int EndsBeforeSaveOfFound() { return EndsBeforeSave(io.found) ? 1 : 0; }
// Whether it holds no save to show at all (1): it ends before its save, or
// its refusal (saveRefusal) stops the read.
VMX_EXPORT("holdsNoSave") int HoldsNoSaveOfFound() { return HoldsNoSave(io.found) ? 1 : 0; }
VMX_EXPORT("saveRefusal") int RefusalOfFound() { return static_cast<int>(io.found.place.refusal); }
// Whether its save is packed in a zlib stream, which the page does not
// inflate yet (1): no slots are read from it.
VMX_EXPORT("savePacked") int PackedOfFound() { return io.found.awaitsStream ? 1 : 0; }

// Plans a Save of the image buffer's 512 bytes into a file of `length`
// bytes, as every front end writes one: asks for more of the file as
// findSave does (a SharkPort file's checksum takes its whole payload), then
// gives 0 and leaves the plan for the exports below.
VMX_EXPORT("planWrite") double PlanWriteOf(double length, double have) {
    const auto size = static_cast<std::uint64_t>(length);
    const auto known = static_cast<std::uint64_t>(have);
    std::uint64_t need = 0;
    const SaveWrite plan = PlanWrite(size, BufferReader(size, known, need), io.image);
    if (need > known) return static_cast<double>(need);
    io.write = plan;
    // The page writes the save and at most one field of 4 bytes beside it,
    // each in place. It inflates and deflates no stream yet: a packed save,
    // and any other edit, is refused here, so that nothing half-made is
    // written.
    io.sumAt = -1;
    const bool inPlace = std::all_of(plan.edits.begin(), plan.edits.end(), [](const Edit& e) { return e.bytes.size() == e.length; });
    if (plan.awaitsStream || !inPlace || plan.edits.size() > 2) {
        io.write.place.refusal = WriteRefusal::Damaged;
        return 0;
    }
    for (const Edit& e : plan.edits) {
        if (e.at == plan.place.at && e.bytes.size() == ImageSize) continue;
        if (e.bytes.size() != io.checksum.size()) {
            io.write.place.refusal = WriteRefusal::Damaged;
            return 0;
        }
        io.sumAt = static_cast<double>(e.at);
        std::copy_n(e.bytes.begin(), io.checksum.size(), io.checksum.begin());
    }
    return 0;
}

// The plan's refusal, as WriteRefusal numbers it (0: it may be written),
// and the layout of the file planned, whose words for it the page shows.
VMX_EXPORT("writeRefusal") int WriteRefusalOfPlan() { return static_cast<int>(io.write.place.refusal); }
VMX_EXPORT("writeLayout") int WriteLayoutOfPlan() { return static_cast<int>(io.write.place.layout); }
// What a file refused as no save file is (WriteRefusal 4), as saveForeign numbers it.
VMX_EXPORT("writeForeign") int ForeignOfPlan() { return static_cast<int>(io.write.place.foreign); }
// Where the plan writes the save.
VMX_EXPORT("writeSaveAt") double WriteSaveAtOfPlan() { return static_cast<double>(io.write.place.at); }
// Where it writes the checksum's 4 bytes (checksumBytes), or -1 for none.
VMX_EXPORT("writeChecksumAt") double WriteChecksumAtOfPlan() { return io.sumAt; }
VMX_EXPORT("checksumBytes") std::uint8_t* ChecksumBytesOfPlan() { return io.checksum.data(); }

// What the file whose save was found last is, if it plainly is no save
// file, as ForeignFile numbers it (0: none; 1 a picture, 2 a game's ROM, 3
// an archive).
VMX_EXPORT("saveForeign") int ForeignOfFound() { return static_cast<int>(io.found.place.foreign); }

// Where the save found last lies in its file.
VMX_EXPORT("saveOffset") double SaveOffsetOfFound() { return static_cast<double>(io.found.place.at); }

// The layout of the file whose save was found last, as FileLayout numbers it.
VMX_EXPORT("saveLayout") int SaveLayoutOfFound() { return static_cast<int>(io.found.place.layout); }

// Whether slot n of the table holds a saved game.
VMX_EXPORT("holdsGame") int HoldsGame(int n) { return io.table(n).holdsGame() ? 1 : 0; }

// The four records of the save in the image buffer, read in the order its
// bytes show; gives that order, 0 usual and 1 reversed.
VMX_EXPORT("readImage") int ReadImage() {
    const SaveContents contents = ContentsOf(io.image);
    io.table = contents.table;
    return contents.order == BlockOrder::Reversed ? 1 : 0;
}

// The values that slot n shows (the defaults where it holds no game); gives
// the first value that its control cannot take, or -1 where it can be shown.
VMX_EXPORT("showSlot") int ShowSlot(int n) {
    const SaveSlot& record = io.table(n);
    io.values = ShownValues(record);
    const auto bad = FirstUnshowable(record);
    return bad ? static_cast<int>(*bad) : -1;
}

// Takes the values into slot n's record, as the window's Save and slot switch do.
VMX_EXPORT("storeSlot") void StoreSlot(int n) { StoreValues(io.table(n), n, io.values); }

// The 512 bytes that Save writes for the four records, in the given order.
VMX_EXPORT("writeImage") void WriteImage(int order) { io.image = SaveImage(io.table, OrderOf(order)); }

// What leaving a count box makes of the text of the given length; gives the
// new text's length.
VMX_EXPORT("normalizeCount") int NormalizeCount(int length) {
    const std::string text = NormalizeCountText(std::string_view(io.text, static_cast<std::size_t>(length)));
    const std::size_t n = std::min(text.size(), TextCapacity);
    std::memcpy(io.text, text.data(), n);
    return static_cast<int>(n);
}

// The count that the text of the given length stands for.
VMX_EXPORT("countFromText") int CountOfText(int length) {
    return CountFromText(std::string_view(io.text, static_cast<std::size_t>(length)));
}
