#include "layouts.h"

#include <algorithm>
#include <cstring>

#include "foreign_file.h"

namespace vmx {

SavePlace Locate(std::uint64_t length, std::span<const std::uint8_t> head, const ReadBytes& read) {
    const FileView file{length, head, read};
    for (const LayoutEntry& e : FileLayouts)
        if (e.layout != FileLayout::Plain)
            if (std::optional<SavePlace> place = e.find(file)) return *place;
    return *LayoutOf(FileLayout::Plain).find(file);
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const FileView& file) {
    if (file.length > LargestContainer) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.length));
    if (file.read(bytes, 0) != bytes.size()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> NewFile(FileLayout layout, const Image& save, const NewFileParts& parts) {
    const LayoutEntry& e = LayoutOf(layout);
    if (!e.make) return std::nullopt;
    return e.make(save, parts);
}

namespace plain {

std::optional<SavePlace> Find(const FileView& file) {
    SavePlace place;
    place.held = std::min<std::uint64_t>(file.length, ImageSize);
    place.contentTo = file.length;
    place.foreign = ForeignFileOf(file.length, file.head, file.read);
    if (place.foreign != ForeignFile::None) place.refusal = WriteRefusal::ForeignFile;
    return place;
}

bool Write(const WriteInput& in, std::vector<Edit>& edits) {
    edits.push_back({in.place.at, in.place.held, {in.save.begin(), in.save.end()}});
    return true;
}

std::optional<std::vector<std::uint8_t>> Make(const Image& save, const NewFileParts& parts) {
    std::vector<std::uint8_t> file(std::max(parts.length, save.size()), FillByte);
    std::copy(save.begin(), save.end(), file.begin());
    return file;
}

} // namespace plain

namespace srm {

std::optional<SavePlace> Find(const FileView& file) {
    const auto all = [](std::span<const std::uint8_t> bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == FillByte; });
    };
    if (file.length != SrmLength || file.head.size() != ImageSize || !all(file.head)) return std::nullopt;
    // The head is a short first read, so that a file that merely has the
    // length is told at once; the rest of the flash room follows in chunks.
    std::array<std::uint8_t, 16'384> chunk;
    for (std::uint64_t at = ImageSize; at < SrmFlashLength;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), SrmFlashLength - at));
        if (file.read(std::span(chunk.data(), want), at) != want || !all(std::span(chunk.data(), want)))
            return std::nullopt;
        at += want;
    }
    SavePlace place;
    place.layout = FileLayout::RetroArchSrm;
    place.at = SrmSaveOffset;
    place.held = ImageSize;
    // The EEPROM's 8 KiB decide whether it is blank.
    place.contentFrom = SrmSaveOffset;
    place.contentTo = SrmLength;
    return place;
}

std::optional<std::vector<std::uint8_t>> Make(const Image& save, const NewFileParts&) {
    std::vector<std::uint8_t> file(SrmLength, FillByte);
    std::copy(save.begin(), save.end(), file.begin() + static_cast<std::ptrdiff_t>(SrmSaveOffset));
    return file;
}

} // namespace srm

} // namespace vmx
