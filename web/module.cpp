// The save rules for the web page. The page owns the state (the four records,
// the block order); each export takes its input from one of the buffers below,
// which the page fills through the module's memory, and leaves its result
// there. Plain C names and integers only, so the page needs no generated glue.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "count_text.h"
#include "layouts.h"
#include "save_file.h"
#include "slot_values.h"

#define VMX_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

using namespace vmx;

// Far more than a count box's text: the user types at most six characters,
// and what the rule writes back is the shortest text of a number.
constexpr std::size_t TextCapacity = 4096;

// As much of a file, from its first byte, as finding its save takes in most
// layouts: the 512 bytes at the start, or a RetroArch .srm's flash room and
// the save behind it. A SharkPort export of 64 KiB (its checksum, made anew
// by a Save, covers the whole payload) fits too. A container that is read
// whole (a save state, a Retron 5 file) grows the buffer up to the largest
// such file and a little more.
constexpr std::size_t FileCapacity = SrmSaveOffset + ImageSize;
constexpr std::size_t LargestFileRoom = LargestContainer + FileCapacity;

struct Exchange {
    Image image{};                  // a save's 512 bytes, found or to write
    SlotTable table{};              // the four records, 48 bytes each, slot 1 first
    ValueSet values{};              // one slot's values, in the order of SlotValues
    char text[TextCapacity]{};      // a count box's text, UTF-8
    std::vector<std::uint8_t> file = std::vector<std::uint8_t>(FileCapacity); // a file's first bytes, as the page has read them
    FoundSave found{};              // the save found last: where it lies, what the file is
    Image loaded{};                 // the bytes that the page's last Load of that file found there
    SaveWrite write{};              // what a Save of the image puts into the file planned last
    // A packed save's bytes as the browser's streams give and take them: the
    // stream inflated, then the data to deflate followed by their new stream.
    std::vector<std::uint8_t> packed;
    PackedStream stream{};          // the stream that the save found or planned last awaits
    bool awaitsStream = false;
    std::vector<std::uint8_t> made; // the new file made last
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
VMX_EXPORT("file") std::uint8_t* FileBuffer() { return io.file.data(); }
VMX_EXPORT("fileCapacity") double FileBytes() { return static_cast<double>(io.file.size()); }
// Grows the file buffer to hold n bytes, keeping those it holds, as far as
// the largest container and a little more; gives its size then.
VMX_EXPORT("growFile") double GrowFile(double n) {
    if (n > static_cast<double>(io.file.size()) && n <= static_cast<double>(LargestFileRoom))
        io.file.resize(static_cast<std::size_t>(n));
    return static_cast<double>(io.file.size());
}
// The buffer of a packed save's bytes, made n long, keeping those it holds
// (at most the largest save, and its stream beside it).
VMX_EXPORT("packed") std::uint8_t* PackedBuffer(int n) {
    io.packed.resize(static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(4 * LargestSave))));
    return io.packed.data();
}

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
        std::memcpy(buffer.data(), io.file.data() + offset, static_cast<std::size_t>(end - offset));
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
    io.awaitsStream = found.awaitsStream;
    io.stream = found.place.stream;
    return 0;
}

// Whether the save found or planned last lies in a zlib stream that the
// page is to inflate with the browser's own streams (1): the stream's
// bytes are the file's from streamAt, streamLength of them, and inflate to
// streamSize bytes, as the file says.
VMX_EXPORT("awaitsStream") int AwaitsStream() { return io.awaitsStream ? 1 : 0; }
VMX_EXPORT("streamAt") double StreamAt() { return static_cast<double>(io.stream.at); }
VMX_EXPORT("streamLength") double StreamLength() { return static_cast<double>(io.stream.length); }
VMX_EXPORT("streamSize") double StreamSize() { return static_cast<double>(io.stream.size); }

// Takes the first n bytes of the packed buffer, the found save's stream
// inflated, or n < 0 where it did not inflate (the file is then damaged),
// and finishes finding the save: its 512 bytes go into the image buffer.
VMX_EXPORT("takeInflated") void TakeInflatedOfFound(int n) {
    io.awaitsStream = false;
    if (n < 0 || static_cast<std::size_t>(n) > io.packed.size())
        TakeInflated(io.found, std::nullopt);
    else
        TakeInflated(io.found, std::span<const std::uint8_t>(io.packed.data(), static_cast<std::size_t>(n)));
    io.image = io.found.bytes;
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
    ContinueBlankCheck(io.found, std::span(io.file.data(), std::min(static_cast<std::size_t>(std::max(n, 0)), io.file.size())));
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

// Plans a Save of the image buffer's 512 bytes into a file of `length`
// bytes, as every front end writes one: asks for more of the file as
// findSave does (a SharkPort file's checksum takes its whole payload, a
// container read whole all of it), then gives 0 and leaves the plan for the
// exports below. A packed save's plan awaits its stream (awaitsStream):
// the page inflates it, takes the new data (repackData), deflates them and
// gives their stream to repack.
VMX_EXPORT("planWrite") double PlanWriteOf(double length, double have) {
    const auto size = static_cast<std::uint64_t>(length);
    const auto known = static_cast<std::uint64_t>(have);
    std::uint64_t need = 0;
    const SaveWrite plan = PlanWrite(size, BufferReader(size, known, need), io.image);
    if (need > known) return static_cast<double>(need);
    io.write = plan;
    io.awaitsStream = plan.awaitsStream;
    io.stream = plan.place.stream;
    return 0;
}

// The planned save's data with the new save among them, from the first n
// bytes of the packed buffer (its stream inflated; n < 0: it did not),
// put at the start of that buffer; gives their length, or -1 where they are
// not the stream's size, and the plan is then refused as damaged.
VMX_EXPORT("repackData") int RepackDataOfPlan(int n) {
    const std::optional<std::vector<std::uint8_t>> data =
        n < 0 || static_cast<std::size_t>(n) > io.packed.size()
            ? std::nullopt
            : RepackedData(io.write.place, std::span(io.packed.data(), static_cast<std::size_t>(n)), io.image);
    if (!data) {
        io.write.place.refusal = WriteRefusal::Damaged;
        io.write.awaitsStream = io.awaitsStream = false;
        return -1;
    }
    io.packed = *data;
    return static_cast<int>(data->size());
}

// Finishes the plan with the packed buffer's `data` bytes (repackData's) and
// the `stream` bytes after them, their zlib stream; asks for more of the
// file as planWrite does.
VMX_EXPORT("repack") double RepackOfPlan(double length, double have, int data, int stream) {
    const auto size = static_cast<std::uint64_t>(length);
    const auto known = static_cast<std::uint64_t>(have);
    std::uint64_t need = 0;
    const std::size_t d = std::min(static_cast<std::size_t>(std::max(data, 0)), io.packed.size());
    const std::size_t s = std::min(static_cast<std::size_t>(std::max(stream, 0)), io.packed.size() - d);
    SaveWrite plan = io.write;
    Repack(plan, size, BufferReader(size, known, need), io.image, std::span(io.packed.data(), d),
           std::span(io.packed.data() + d, s));
    if (need > known) return static_cast<double>(need);
    io.write = plan;
    io.awaitsStream = false;
    return 0;
}

// The plan's refusal, as WriteRefusal numbers it (0: it may be written),
// and the layout of the file planned, whose words for it the page shows.
VMX_EXPORT("writeRefusal") int WriteRefusalOfPlan() { return static_cast<int>(io.write.place.refusal); }
VMX_EXPORT("writeLayout") int WriteLayoutOfPlan() { return static_cast<int>(io.write.place.layout); }
// What a file refused as no save file is (WriteRefusal 4), as saveForeign numbers it.
VMX_EXPORT("writeForeign") int ForeignOfPlan() { return static_cast<int>(io.write.place.foreign); }
// The plan's edits, in ascending order and apart: edit i replaces the
// editLength(i) bytes of the file from editAt(i) by the editSize(i) bytes
// at editBytes(i), which may be more or fewer (the file's length changes).
VMX_EXPORT("editCount") int EditCount() { return static_cast<int>(io.write.edits.size()); }
namespace {
Edit& EditOf(int i) {
    static Edit none;
    return i >= 0 && static_cast<std::size_t>(i) < io.write.edits.size() ? io.write.edits[static_cast<std::size_t>(i)] : none;
}
} // namespace
VMX_EXPORT("editAt") double EditAt(int i) { return static_cast<double>(EditOf(i).at); }
VMX_EXPORT("editLength") double EditLength(int i) { return static_cast<double>(EditOf(i).length); }
VMX_EXPORT("editSize") int EditSize(int i) { return static_cast<int>(EditOf(i).bytes.size()); }
VMX_EXPORT("editBytes") std::uint8_t* EditBytes(int i) { return EditOf(i).bytes.data(); }

// A new file of the layout (FileLayout's number) that holds the image
// buffer's save, as NewFile makes it from the save alone: gives its length,
// its bytes at madeFile, or 0 where the layout is not made so. The page
// gives no codec: a layout whose new file is packed is not made here.
VMX_EXPORT("newFile") int NewFileOf(int layout) {
    if (layout < 0 || static_cast<std::size_t>(layout) >= FileLayouts.size()) return 0;
    std::optional<std::vector<std::uint8_t>> file = NewFile(static_cast<FileLayout>(layout), io.image);
    if (!file) return 0;
    io.made = std::move(*file);
    return static_cast<int>(io.made.size());
}
VMX_EXPORT("madeFile") std::uint8_t* MadeFile() { return io.made.data(); }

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
