#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstring>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "save_file.h"
#include "expected_image.h"
#include "records.h"
#include "temp_dir.h"
#ifndef _WIN32
#include "unprivileged.h"
#endif

namespace vmx {
namespace {

using testing::Bytes;
using testing::BytesOf;
using testing::ExpectedImage;
using testing::RandomBytes;
using testing::RandomSlots;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;
namespace fs = std::filesystem;

Bytes Slice(const Bytes& b, std::size_t from, std::size_t length) {
    Bytes out(length, 0);
    for (std::size_t i = 0; i < length && from + i < b.size(); ++i) out[i] = b[from + i];
    return out;
}

// A table whose records are all non-zero, to show what a read replaced.
SlotTable Marked() {
    SlotTable t;
    for (auto& r : t.records) std::memset(&r, 0x5A, sizeof r);
    return t;
}

class SaveFile : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(SaveFile, MissingFileReadsAsFourEmptyRecordsAndLeavesNoFile) {
    const fs::path p = dir / "Doom.sav";
    SlotTable slots = Marked();
    ReadSaveFile(p, slots);
    EXPECT_EQ(slots, SlotTable{});
    EXPECT_FALSE(fs::exists(p));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(SaveFile, EmptyFileReadsAsFourEmptyRecordsAndStaysWhereItIs) {
    const fs::path p = dir / "Doom.sav";
    WriteAll(p, {});
    SlotTable slots = Marked();
    ReadSaveFile(p, slots);
    EXPECT_EQ(slots, SlotTable{});
    ASSERT_TRUE(fs::exists(p));
    EXPECT_EQ(fs::file_size(p), 0u);
}

TEST_F(SaveFile, ShortFileGivesWhatItHasAndZeroesBeyond) {
    const fs::path p = dir / "short.sav";
    const Bytes content = RandomBytes(200, 7);
    WriteAll(p, content);
    SlotTable slots = Marked();
    ReadSaveFile(p, slots);
    EXPECT_EQ(BytesOf(slots(1)), Slice(content, 0, 48));
    EXPECT_EQ(BytesOf(slots(2)), Slice(content, 128, 48)); // bytes 128..175
    EXPECT_EQ(BytesOf(slots(3)), Bytes(48, 0));
    EXPECT_EQ(BytesOf(slots(4)), Bytes(48, 0));
    EXPECT_EQ(ReadAll(p), content);
}

TEST_F(SaveFile, PartialRecordIsZeroPastTheEnd) {
    const fs::path p = dir / "part.sav";
    const Bytes content = RandomBytes(128 + 20, 8);
    WriteAll(p, content);
    SlotTable slots = Marked();
    ReadSaveFile(p, slots);
    EXPECT_EQ(BytesOf(slots(2)), Slice(content, 128, 48));
    EXPECT_EQ(BytesOf(slots(2))[20], 0);
}

// Sizes that emulators write; 528 and 8208 end in a 16-byte clock block.
class EmulatorSizes : public SaveFile, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EmulatorSizes, ReadTakesTheFourRecordsAndWriteChangesOnlyTheImage) {
    const std::size_t size = GetParam();
    const fs::path p = dir / "emu.sav";
    const Bytes before = RandomBytes(size, static_cast<unsigned>(size));
    WriteAll(p, before);

    SlotTable slots;
    ReadSaveFile(p, slots);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(BytesOf(slots(n)), Slice(before, 128 * static_cast<std::size_t>(n - 1), 48)) << n;
    EXPECT_EQ(ReadAll(p), before) << "a read changes nothing";

    const SlotTable written = RandomSlots(99);
    WriteSaveFile(p, written);
    const Bytes after = ReadAll(p);
    ASSERT_EQ(after.size(), std::max<std::size_t>(size, 512));
    EXPECT_EQ(Slice(after, 0, 512), ExpectedImage(written));
    EXPECT_TRUE(std::equal(after.begin() + 512, after.end(), before.begin() + 512)) << "tail untouched";
}

INSTANTIATE_TEST_SUITE_P(Lengths, EmulatorSizes,
    ::testing::Values(200, 511, 512, 528, 8192, 8208, 32768, 32784, 131072));

TEST_F(SaveFile, NewFileIsExactlyTheImage) {
    const fs::path p = dir / "new.sav";
    const SlotTable slots = RandomSlots(3);
    WriteSaveFile(p, slots);
    const Bytes b = ReadAll(p);
    ASSERT_EQ(b.size(), 512u);
    EXPECT_EQ(b, ExpectedImage(slots));

    // The fill and signature spelled out, independent of the helper above.
    for (std::size_t n = 0; n < 4; ++n)
        for (std::size_t k = 48; k < 128; ++k)
            if (n < 3 || k < 64 || k >= 117) {
                EXPECT_EQ(b[128 * n + k], 0xFF) << 128 * n + k;
            }
    EXPECT_EQ(std::string(b.begin() + 448, b.begin() + 501),
              "Modified with Velmorandix written by Orbelandrimuskov");
}

TEST_F(SaveFile, EmptyRecordsAreWrittenAsZeroBytes) {
    const fs::path p = dir / "zero.sav";
    WriteSaveFile(p, SlotTable{});
    const Bytes b = ReadAll(p);
    for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(Slice(b, 128 * n, 48), Bytes(48, 0)) << n;
}

TEST_F(SaveFile, EarlierContentUnderTheFillHasNoInfluence) {
    const SlotTable slots = RandomSlots(5);
    const fs::path fresh = dir / "fresh.sav";
    WriteSaveFile(fresh, slots);
    for (std::uint8_t fill : {0x00, 0xFF, 0x20}) {
        const fs::path old = dir / ("old" + std::to_string(fill) + ".sav");
        WriteAll(old, Bytes(512, fill));
        WriteSaveFile(old, slots);
        EXPECT_EQ(ReadAll(old), ReadAll(fresh)) << int(fill);
    }
    const fs::path noisy = dir / "noisy.sav";
    WriteAll(noisy, RandomBytes(512, 11));
    WriteSaveFile(noisy, slots);
    EXPECT_EQ(ReadAll(noisy), ReadAll(fresh));
}

TEST_F(SaveFile, WriteThenReadGivesTheSameRecords) {
    const fs::path p = dir / "round.sav";
    for (unsigned seed : {1u, 2u, 3u}) {
        const SlotTable written = RandomSlots(seed);
        WriteSaveFile(p, written);
        SlotTable read;
        ReadSaveFile(p, read);
        EXPECT_EQ(read, written) << seed;
    }
}

#ifndef _WIN32
// Modes, inodes and the umask are POSIX's; Windows has its own cases in
// file_io_win_test.cpp.
TEST_F(SaveFile, WriteKeepsPermissionsAndIdentity) {
    const fs::path p = dir / "keep.sav";
    WriteAll(p, RandomBytes(8192, 4));
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    struct stat before{};
    ASSERT_EQ(::stat(p.c_str(), &before), 0);
    WriteSaveFile(p, RandomSlots(6));
    struct stat after{};
    ASSERT_EQ(::stat(p.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1)
        << "no temporary file left beside it";
}

TEST_F(SaveFile, NewFileGetsTheUsualPermissions) {
    const mode_t old = ::umask(022);
    WriteSaveFile(dir / "perm.sav", SlotTable{});
    ::umask(old);
    struct stat st{};
    ASSERT_EQ(::stat((dir / "perm.sav").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

#endif

TEST_F(SaveFile, UnicodeAndBlankEdgedNamesAreNamesAsTheyStand) {
#ifdef _WIN32
    // Windows drops blanks at the end of a name: its own case elsewhere.
    for (const char8_t* name : {u8"Dööm セーブ.sav", u8" Doom.sav"}) {
#else
    for (const char8_t* name : {u8"Dööm セーブ.sav", u8" Doom.sav ", u8"  "}) {
#endif
        const fs::path p = dir / name;
        const SlotTable slots = RandomSlots(8);
        WriteSaveFile(p, slots);
        ASSERT_TRUE(fs::exists(p)) << reinterpret_cast<const char*>(name);
        SlotTable read;
        ReadSaveFile(p, read);
        EXPECT_EQ(read, slots);
        fs::remove(p);
    }
    EXPECT_FALSE(fs::exists(dir / "Doom.sav")) << "blanks are not trimmed";
}

#ifndef _WIN32 // symbolic links need a privilege on Windows
TEST_F(SaveFile, SymbolicLinksAreFollowed) {
    const SlotTable slots = RandomSlots(10);
    fs::create_symlink("target.sav", dir / "link.sav"); // dangling until the write
    WriteSaveFile(dir / "link.sav", slots);
    EXPECT_TRUE(fs::is_symlink(dir / "link.sav"));
    EXPECT_EQ(ReadAll(dir / "target.sav"), ExpectedImage(slots));
    SlotTable read;
    ReadSaveFile(dir / "link.sav", read);
    EXPECT_EQ(read, slots);
}

#endif

TEST_F(SaveFile, RelativePathIsTakenFromTheCurrentFolder) {
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    WriteSaveFile("Doom.sav", RandomSlots(9));
    SlotTable read;
    ReadSaveFile("Doom.sav", read);
    fs::current_path(cwd);
    EXPECT_EQ(read, RandomSlots(9));
    EXPECT_TRUE(fs::exists(dir / "Doom.sav"));
}

struct BadPath {
    const char* label;
    std::function<fs::path(const TempDir&)> make;

    friend void PrintTo(const BadPath& b, std::ostream* os) { *os << b.label; }
};

class UnopenablePaths : public SaveFile, public ::testing::WithParamInterface<BadPath> {};

std::vector<fs::path> Tree(const fs::path& root) {
    std::vector<fs::path> all(fs::recursive_directory_iterator(root), fs::recursive_directory_iterator{});
    std::sort(all.begin(), all.end());
    return all;
}

TEST_P(UnopenablePaths, BothOperationsFailWithPathAndReasonAndCreateNothing) {
    const fs::path p = GetParam().make(dir);
    const auto before = Tree(dir.path());
    SlotTable slots = Marked();
    try {
        ReadSaveFile(p, slots);
        ADD_FAILURE() << "read did not fail";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.path(), p);
        EXPECT_FALSE(e.reason().empty());
        EXPECT_NE(std::string(e.what()).find(e.reason()), std::string::npos);
    }
    EXPECT_EQ(slots, Marked()) << "a failed read leaves the slots alone";

    EXPECT_THROW(WriteSaveFile(p, slots), SaveFileError);
    EXPECT_EQ(Tree(dir.path()), before) << "nothing created";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnopenablePaths, ::testing::Values(
    BadPath{"Empty", [](const TempDir&) { return fs::path(); }},
    BadPath{"MissingFolder", [](const TempDir& d) { return d / "no-such-folder" / "Doom.sav"; }},
    BadPath{"Folder", [](const TempDir& d) { fs::create_directory(d / "folder"); return d / "folder"; }},
    BadPath{"NulInName", [](const TempDir& d) { return d / std::string("Doom\0.sav", 9); }},
    BadPath{"FileAsFolder", [](const TempDir& d) { WriteAll(d / "f", {}); return d / "f" / "x.sav"; }}),
    [](const auto& info) { return std::string(info.param.label); });

// An empty path is no name for the current folder: both operations fail
// with what the system says when asked to open it, and make nothing there.
TEST_F(SaveFile, EmptyPathReasonIsTheSystemsOwn) {
#ifdef _WIN32
    const HANDLE h = CreateFileW(L"", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_EQ(h, INVALID_HANDLE_VALUE);
    const std::error_code system(static_cast<int>(GetLastError()), std::system_category());
#else
    ASSERT_LT(::open("", O_RDONLY), 0);
    const std::error_code system(errno, std::generic_category());
#endif
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    const auto fails = [&](auto operation) {
        try {
            operation();
            ADD_FAILURE() << "did not fail";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.code(), system) << e.what();
        }
    };
    SlotTable s;
    fails([&] { ReadSaveFile("", s); });
    fails([&] { WriteSaveFile("", s); });
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

#ifndef _WIN32
TEST_F(SaveFile, ReadOnlyFileLoadsAndRefusesAWrite) {
    const fs::path p = dir / "ro.sav";
    const Bytes content = RandomBytes(8192, 12);
    WriteAll(p, content);
    ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);

    const std::string fault = testing::RunUnprivileged([&]() -> std::string {
        SlotTable slots;
        try {
            ReadSaveFile(p, slots);
        } catch (const SaveFileError& e) {
            return std::string("the read failed: ") + e.what();
        }
        if (std::memcmp(&slots(1), content.data(), 48) != 0) return "slot 1 is not the file's first record";
        try {
            WriteSaveFile(p, slots);
            return "the write went through";
        } catch (const SaveFileError& e) {
            if (e.code() != std::errc::permission_denied) return std::string("the write failed otherwise: ") + e.what();
            if (std::string(e.what()).find("ro.sav") == std::string::npos) return std::string("no file name in: ") + e.what();
        }
        return {};
    });
    EXPECT_EQ(fault, "");
    EXPECT_EQ(ReadAll(p), content);
}

TEST_F(SaveFile, FullDeviceRefusesTheWrite) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    try {
        WriteSaveFile("/dev/full", SlotTable{});
        FAIL() << "write to a full device succeeded";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.code(), std::errc::no_space_on_device);
    }
}

#endif

} // namespace
} // namespace vmx
