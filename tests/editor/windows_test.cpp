// What only the Windows build has: Windows' own file dialog, a save file
// that another program holds open, and the window's frame as Windows sees it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QTimer>

#include "expected_image.h"
#include "gui.h"

using namespace vmx;
using namespace vmx::gui;
namespace fs = std::filesystem;

namespace {

// The control ids that Windows' file dialogs keep for programs that look
// inside them: the file type list, and the file name box, a list with an
// edit field on Windows and a plain edit field under Wine.
constexpr int FileTypeList = 0x470;
constexpr int FileNameList = 0x47C;
constexpr int FileNameEdit = 0x480;

BOOL CALLBACK FindDialog(HWND w, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(w, name, 16);
    if (IsWindowVisible(w) && std::wstring(name) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = w;
        return FALSE;
    }
    return TRUE;
}

// The file dialog that this thread shows, if one is open.
HWND OpenDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

QString ListEntry(HWND list, int i) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    return QString::fromWCharArray(text.c_str());
}

// Another program's handle on the file, as an emulator keeps its save open.
struct Holder {
    HANDLE h;
    Holder(const fs::path& p, DWORD share)
        : h(CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~Holder() { CloseHandle(h); }
};

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void browseShowsWindowsDialogInCWithTheSaveFilesSelected();
    void saveOfAFileHeldByAnotherProgramReportsItAndKeepsEverything();
    void theFrameHasNoMinimiseMaximiseOrSizingBorder();
};

void WindowsTest::browseShowsWindowsDialogInCWithTheSaveFilesSelected() {
    Editor e;
    QStringList filters;
    int selected = -1;
    bool typed = false;
    // Windows' dialog runs its own message loop; Qt's timers still fire in it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HWND dialog = OpenDialog();
        if (!dialog || typed) return;
        HWND types = GetDlgItem(dialog, FileTypeList);
        HWND name = GetDlgItem(dialog, FileNameList);
        if (!name) name = GetDlgItem(dialog, FileNameEdit);
        if (!types || !name) return;
        for (int i = 0; i < SendMessageW(types, CB_GETCOUNT, 0, 0); ++i) filters << ListEntry(types, i);
        selected = static_cast<int>(SendMessageW(types, CB_GETCURSEL, 0, 0));
        typed = true;
        // A name typed by the user, confirmed with the dialog's OK.
        SetWindowTextW(name, L"typed.sav");
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    });
    poll.start(50);
    e.click("cmdBrowse");
    poll.stop();
    QVERIFY(typed);
    QCOMPARE(filters, QStringList({"All Files(*.*)", "GBA Save Files(*.sav)",
                                   "Save states and other save files(*.sav *.srm *.4gs *.sps *.xps *.gsv *.ss0 *.ss1 "
                                   "*.ss2 *.ss3 *.ss4 *.ss5 *.ss6 *.ss7 *.ss8 *.ss9)"}));
    QCOMPARE(selected, 1);
    // The dialog opened in C:\, so the name typed there is C:\typed.sav.
    QCOMPARE(e.text("txt_FileName"), QString("C:\\typed.sav"));
    QVERIFY(!fs::exists(L"C:\\typed.sav"));
}

void WindowsTest::saveOfAFileHeldByAnotherProgramReportsItAndKeepsEverything() {
    testing::TempDir dir;
    const fs::path p = dir / "Doom.sav";
    // A fresh save file, which Save writes into without a question.
    const Bytes content(8192, 0xFF);
    testing::WriteAll(p, content);
    Editor e;
    e.setFileName(p);
    {
        Holder emulator(p, FILE_SHARE_READ);
        QVERIFY(emulator.h != INVALID_HANDLE_VALUE);
        e.type("txtHealth", "77");
        const QStringList shown = Shown(e);
        ModalWatcher watcher;
        e.click("cmdSave");
        QCOMPARE(watcher.boxes().size(), std::size_t{1});
        const QString reason = QString::fromStdString(std::system_category().message(ERROR_SHARING_VIOLATION));
        QCOMPARE(watcher.boxes()[0].text, QString("Error saving file\n%1: %2").arg(QString::fromStdWString(p.native()), reason));
        QCOMPARE(Shown(e), shown);
        QVERIFY(e.window.isVisible());

        // Reading is what the other program allows: Load works beside it.
        e.click("cmdLoad");
        QCOMPARE(watcher.boxes().size(), std::size_t{1});
        QCOMPARE(e.text("txtHealth"), QString("100")); // slot 1 of the file holds no game
    }
    QCOMPARE(testing::ReadAll(p), content);
}

void WindowsTest::theFrameHasNoMinimiseMaximiseOrSizingBorder() {
    Editor e;
    const auto hwnd = reinterpret_cast<HWND>(e.window.winId());
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    QVERIFY(style & WS_CAPTION);
    QVERIFY(style & WS_SYSMENU);
    QVERIFY(!(style & WS_MINIMIZEBOX));
    QVERIFY(!(style & WS_MAXIMIZEBOX));
    QVERIFY(!(style & WS_THICKFRAME));
    RECT client{};
    GetClientRect(hwnd, &client);
    QCOMPARE(int(client.right - client.left), 7755 / 15);
    QCOMPARE(int(client.bottom - client.top), 6855 / 15 + 38); // the controls, and the status line under them
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
