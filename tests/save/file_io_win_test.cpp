// What only Windows has: another program holding the file, the read-only
// attribute, long paths and the names that Windows reserves.
#include <cstring>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include "expected_image.h"
#include "records.h"
#include "save_file.h"
#include "temp_dir.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::ExpectedImage;
using testing::RandomBytes;
using testing::RandomSlots;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;
namespace fs = std::filesystem;

// Another program's handle on the file, as an emulator keeps its save open.
class Holder {
public:
    Holder(const fs::path& p, DWORD access, DWORD share)
        : h_(CreateFileW(p.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Holder() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool open() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

struct Sharing {
    const char* label;
    DWORD access, share;
    bool readable; // whether a read gets through beside it
};

class HeldFile : public ::testing::TestWithParam<Sharing> {
protected:
    TempDir dir;
};

TEST_P(HeldFile, WriteFailsWithTheSystemsReasonAndChangesNothing) {
    const fs::path p = dir / "Doom.sav";
    const Bytes content = RandomBytes(8192, 3);
    WriteAll(p, content);
    {
    Holder other(p, GetParam().access, GetParam().share);
    ASSERT_TRUE(other.open());

    try {
        WriteSaveFile(p, RandomSlots(1));
        FAIL() << "the write got through";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.code().value(), ERROR_SHARING_VIOLATION);
        EXPECT_EQ(e.path(), p);
        EXPECT_FALSE(e.reason().empty());
    }

    SlotTable read;
    if (GetParam().readable) {
        ReadSaveFile(p, read);
        EXPECT_EQ(std::memcmp(&read(1), content.data(), SaveSlot::Size), 0);
    } else {
        EXPECT_THROW(ReadSaveFile(p, read), SaveFileError);
    }
    }
    EXPECT_EQ(ReadAll(p), content);
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldFile, ::testing::Values(
    Sharing{"WritingSharingRead", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, true},
    Sharing{"ReadingSharingRead", GENERIC_READ, FILE_SHARE_READ, true},
    Sharing{"SharingNothing", GENERIC_READ | GENERIC_WRITE, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadOnlyAttribute, FileLoadsAndRefusesAWrite) {
    TempDir dir;
    const fs::path p = dir / "ro.sav";
    const Bytes content = RandomBytes(8192, 5);
    WriteAll(p, content);
    ASSERT_TRUE(SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine keeps the attribute as the file's Unix mode, which does not stop
    // root: there the system itself lets any write through.
    if (HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "this system opens a read-only file for writing (Wine run as root)";
    }

    SlotTable read;
    ReadSaveFile(p, read);
    EXPECT_EQ(std::memcmp(&read(1), content.data(), SaveSlot::Size), 0);
    try {
        WriteSaveFile(p, RandomSlots(2));
        ADD_FAILURE() << "the write got through";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.code().value(), ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(ReadAll(p), content);
    SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsPaths, PathsLongerThanMaxPathWork) {
    TempDir dir;
    fs::path folder = dir.path();
    while (folder.native().size() < MAX_PATH + 40) folder /= std::wstring(60, L'd');
    // The folders are made through the long form, which every Windows takes.
    const std::wstring longForm = L"\\\\?\\" + folder.native();
    ASSERT_TRUE(fs::create_directories(longForm));
    const fs::path p = folder / L"Dööm セーブ.sav";
    ASSERT_GT(p.native().size(), 260u);

    const SlotTable slots = RandomSlots(7);
    WriteSaveFile(p, slots);
    EXPECT_EQ(ReadAll(L"\\\\?\\" + p.native()), ExpectedImage(slots));
    SlotTable read;
    ReadSaveFile(p, read);
    EXPECT_EQ(read, slots);
    std::error_code ec;
    fs::remove_all(L"\\\\?\\" + dir.path().native(), ec);
}

// A Save that created its file and then failed removes that file again,
// through the name it was opened with. The write fails under the file-size
// limit that this suite's own ctest entry sets (VMX_FILE_SIZE_LIMIT, applied
// by tools/windows/wine-run.sh), as it would on a full disk. Windows opens a
// plain name only up to MAX_PATH; Wine opens one of any length, so there the
// ordinary long name passes whatever name the removal is given, and a name
// that only the long form reaches shows it: in the long form a trailing dot
// is part of the name, while the plain name means the file without it.
struct LongName {
    const char* label;
    const wchar_t* name;      // the file that the Save creates
    const wchar_t* neighbour; // a file beside it, which stays as it was
};

class FailedSaveOnALongPath : public ::testing::TestWithParam<LongName> {
protected:
    // Whether a write that makes a file longer than 256 bytes fails here.
    static bool FileSizeLimited(const fs::path& folder) {
        const fs::path probe = folder / L"probe";
        HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        const char bytes[512] = {};
        DWORD n = 0;
        bool limited = false;
        for (DWORD done = 0; done < sizeof bytes && !limited; done += n)
            limited = !WriteFile(h, bytes + done, sizeof bytes - done, &n, nullptr) || n == 0;
        CloseHandle(h);
        DeleteFileW(probe.c_str());
        return limited;
    }
    static fs::path LongForm(const fs::path& p) { return L"\\\\?\\" + p.native(); }

    TempDir dir;
};

TEST_P(FailedSaveOnALongPath, RemovesTheFileItCreatedAndNothingElse) {
    if (!FileSizeLimited(dir.path())) GTEST_SKIP() << "no file-size limit here (its own ctest entry sets one)";
    fs::path folder = dir.path();
    while (folder.native().size() < MAX_PATH + 40) folder /= std::wstring(60, L'd');
    ASSERT_TRUE(fs::create_directories(LongForm(folder)));
    const fs::path p = folder / GetParam().name;
    ASSERT_GT(p.native().size(), 260u);
    const Bytes beside = RandomBytes(100, 11); // within the limit
    WriteAll(LongForm(folder / GetParam().neighbour), beside);
    ASSERT_EQ(ReadAll(LongForm(folder / GetParam().neighbour)), beside);

    try {
        WriteSaveFile(p, RandomSlots(13));
        ADD_FAILURE() << "the write got through";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.path(), p);
        EXPECT_NE(e.code().value(), 0);
        EXPECT_FALSE(e.reason().empty());
    }
    EXPECT_EQ(GetFileAttributesW(LongForm(p).c_str()), INVALID_FILE_ATTRIBUTES) << "the new file stayed";
    EXPECT_EQ(ReadAll(LongForm(folder / GetParam().neighbour)), beside);
    std::error_code ec;
    fs::remove_all(LongForm(dir.path()), ec);
}

INSTANTIATE_TEST_SUITE_P(LongPaths, FailedSaveOnALongPath, ::testing::Values(
    LongName{"Ordinary", L"Dööm セーブ.sav", L"other.sav"},
    LongName{"TrailingDot", L"Doom.sav.", L"Doom.sav"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WindowsPaths, TrailingDotsAndBlanksNameTheFileWithout) {
    TempDir dir;
    for (const wchar_t* name : {L"Doom.sav.", L"Doom.sav ", L"Doom.sav. ."}) {
        const SlotTable slots = RandomSlots(9);
        WriteSaveFile(dir / name, slots);
        EXPECT_EQ(ReadAll(dir / L"Doom.sav"), ExpectedImage(slots)) << fs::path(name).string();
        fs::remove(dir / L"Doom.sav");
    }
}

} // namespace
} // namespace vmx
