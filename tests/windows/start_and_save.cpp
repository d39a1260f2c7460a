// Starts a Velmorandix executable in a folder, waits for its window, clicks
// Save as a user would and closes the window again: the smoke test of the
// packaged program, and the Windows start-up figures of the benchmarks.
// Prints "shown_ms=N peak_kb=N" (time to a visible window, peak working set
// once it is shown) and exits 0 when the window showed and the file was
// written.
// Usage: vmx_start_and_save [--start-only] PROGRAM.exe FOLDER [FILE-EXPECTED]
// --start-only: take the figures and close the window, with no click.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "layout.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Found {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND w, LPARAM p) {
    auto* found = reinterpret_cast<Found*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t title[64] = {};
    GetWindowTextW(w, title, 64);
    if (pid == found->process && IsWindowVisible(w) && std::wstring(title) == L"Velmorandix") {
        found->window = w;
        return FALSE;
    }
    return TRUE;
}

int Fail(const char* what) {
    std::fprintf(stderr, "start_and_save: %s (error %lu)\n", what, GetLastError());
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool startOnly = argc > 1 && std::wstring(argv[1]) == L"--start-only";
    if (startOnly) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: vmx_start_and_save [--start-only] PROGRAM.exe FOLDER [FILE-EXPECTED]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const std::filesystem::path file = folder / (argc > 3 ? argv[3] : L"Doom.sav");
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";

    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const auto start = Clock::now();
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return Fail("CreateProcess");

    Found found{pi.dwProcessId};
    while (!found.window && Clock::now() - start < std::chrono::seconds(60)) {
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) return Fail("the program ended before its window showed");
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&found));
        if (!found.window) Sleep(5);
    }
    if (!found.window) return Fail("no window in 60 s");
    const auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    WaitForInputIdle(pi.hProcess, 10000);
    Sleep(500); // let the first frame settle before the figures are taken

    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(pi.hProcess, &memory, sizeof memory);

    if (startOnly) {
        PostMessageW(found.window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        std::printf("shown_ms=%lld peak_kb=%llu\n", static_cast<long long>(shown),
                    static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
        return 0;
    }

    // The middle of the Save button, in the window's client pixels.
    constexpr auto& save = vmx::layout::Controls[vmx::layout::Row("cmdSave")];
    const LPARAM at = MAKELPARAM((save.left + save.width / 2) / vmx::layout::TwipsPerPixel,
                                 (save.top + save.height / 2) / vmx::layout::TwipsPerPixel);
    PostMessageW(found.window, WM_MOUSEMOVE, 0, at);
    PostMessageW(found.window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(found.window, WM_LBUTTONUP, 0, at);

    std::error_code ec;
    const auto clicked = Clock::now();
    while (std::filesystem::file_size(file, ec) != 512 && Clock::now() - clicked < std::chrono::seconds(30)) Sleep(20);
    const bool written = std::filesystem::file_size(file, ec) == 512;

    PostMessageW(found.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        return Fail("the window did not close");
    }
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    std::printf("shown_ms=%lld peak_kb=%llu exit=%lu\n", static_cast<long long>(shown),
                static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024), code);
    if (!written) return Fail("Save wrote no 512-byte file");
    return code == 0 ? 0 : 1;
}
