// Inside one process, on the offscreen platform: the Load click up to the
// window's next completed frame, beside one forced repaint() of the whole
// window; and the Save click up to its return (the file written and synced),
// beside the same write made by hand, each write in a fresh timestamp tick. Each pair is measured in alternation,
// round after round, and the medians are compared.
//
// The files lie in VMX_BENCH_DIR (the current folder if unset).

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "application.h"
#include "frame_probe.h"
#include "main_window.h"
#include "report.h"
#include "sample_slots.h"
#include "save_file.h"

namespace fs = std::filesystem;
using vmx::bench::MonotonicNs;

namespace {

constexpr int Rounds = 300;

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "vmx_bench_window: %s\n", what.c_str());
    std::_Exit(1);
}

// Runs the event loop until it stays without a new frame for a few passes.
void Settle(const vmx::bench::FrameProbe& probe) {
    for (int quiet = 0; quiet < 3;) {
        const int before = probe.frames();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        quiet = probe.frames() == before ? quiet + 1 : 0;
    }
}

// The same system calls as the core benchmark's floor.
void WriteByHand(const fs::path& path, const vmx::Image& image) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0 || ::pwrite(fd, image.data(), image.size(), 0) != static_cast<ssize_t>(image.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0)
        Die(path.string() + ": " + std::strerror(errno));
}

template <typename T>
T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) Die(std::string("the window has no ") + name);
    return child;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vmx::bench::PinToOneCpu();

    QApplication app(argc, argv);
    vmx::SetUpApplication();
    vmx::Vars vars;
    vmx::Main window(vars);
    vmx::bench::FrameProbe probe(&window);
    window.show();
    Settle(probe);
    if (probe.frames() == 0) Die("the window painted nothing");

    // A message box would stop the clicks in its own event loop: end then.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QApplication::activeModalWidget()) Die("a message box came up; a command failed");
    });
    watchdog.start(1000);

    const char* dirEnv = std::getenv("VMX_BENCH_DIR");
    const fs::path folder = fs::absolute(dirEnv && *dirEnv ? dirEnv : ".");
    struct statfs info;
    const bool tmpfs = ::statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
    const fs::path loadPath = folder / "window-load.sav";
    const fs::path savePath = folder / "window-save.sav";
    const vmx::Image images[2] = {vmx::SaveImage(vmx::bench::SampleSlots(0)),
                                  vmx::SaveImage(vmx::bench::SampleSlots(1))};
    for (const fs::path& p : {loadPath, savePath}) {
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) Die(p.string() + ": " + std::strerror(errno));
        ::close(fd);
        WriteByHand(p, images[0]);
    }

    auto* fileName = Child<QLineEdit>(window, "txt_FileName");
    auto* load = Child<QPushButton>(window, "cmdLoad");
    auto* save = Child<QPushButton>(window, "cmdSave");
    auto* health = Child<QLineEdit>(window, "txtHealth");

    // Load: each round the file holds the other sample, so every control
    // that shows the slot changes and has to be painted.
    fileName->setText(QString::fromStdString(loadPath.string()));
    std::vector<double> loadNs, repaintNs;
    int paintedInClick = 0;
    for (int round = 0; round < Rounds; ++round) {
        const int variant = round % 2;
        WriteByHand(loadPath, images[variant]);
        for (int k = 0; k < 2; ++k) {
            Settle(probe);
            if ((round + k) % 2 == 0) {
                const std::int64_t t0 = MonotonicNs();
                QTest::mouseClick(load, Qt::LeftButton);
                // The button paints itself on the press; the slot's values
                // are painted by the next frame after the click.
                const int after = probe.frames();
                int passes = 0;
                while (probe.frames() == after && ++passes < 1000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                if (probe.frames() == after) ++paintedInClick;
                loadNs.push_back(static_cast<double>(MonotonicNs() - t0));
            } else {
                const std::int64_t t0 = MonotonicNs();
                window.repaint();
                repaintNs.push_back(static_cast<double>(MonotonicNs() - t0));
            }
        }
        const QString want = variant ? QStringLiteral("200") : QStringLiteral("57");
        if (health->text() != want) Die("Load did not show the file's slot 1");
    }
    if (paintedInClick) std::fprintf(stderr, "%d Load clicks left nothing to paint after them\n", paintedInClick);

    // Save: the click returns once the file is written and synced. Each
    // write starts in a fresh timestamp tick, as a save the user makes does.
    // Beside figure and floor, for the log: the command called without the
    // click, and the click with the command disconnected.
    fileName->setText(QString::fromStdString(savePath.string()));
    std::vector<double> saveNs, writeNs, commandNs, clickNs;
    for (int round = 0; round < Rounds; ++round) {
        for (int k = 0; k < 4; ++k) {
            const int which = (round + k) % 4;
            if (which == 3) QObject::disconnect(save, &QPushButton::clicked, &window, &vmx::Main::SaveCommand);
            Settle(probe);
            vmx::bench::WaitForFreshTimestamp();
            const std::int64_t t0 = MonotonicNs();
            switch (which) {
            case 0: QTest::mouseClick(save, Qt::LeftButton); break;
            case 1: WriteByHand(savePath, images[1]); break;
            case 2: window.SaveCommand(); break;
            case 3: QTest::mouseClick(save, Qt::LeftButton); break;
            }
            const auto ns = static_cast<double>(MonotonicNs() - t0);
            (which == 0 ? saveNs : which == 1 ? writeNs : which == 2 ? commandNs : clickNs).push_back(ns);
            if (which == 3) QObject::connect(save, &QPushButton::clicked, &window, &vmx::Main::SaveCommand);
        }
    }
    std::fprintf(stderr,
                 "Save, medians: click %.1f us, hand-written write %.1f us, SaveCommand() alone %.1f us, "
                 "click with no command %.1f us\n",
                 vmx::bench::Median(saveNs) / 1e3, vmx::bench::Median(writeNs) / 1e3,
                 vmx::bench::Median(commandNs) / 1e3, vmx::bench::Median(clickNs) / 1e3);
    vmx::SlotTable written;
    vmx::ReadSaveFile(savePath, written);
    QTest::mouseClick(save, Qt::LeftButton);
    vmx::SlotTable again;
    vmx::ReadSaveFile(savePath, again);
    if (written != vars.Slots || again != vars.Slots) Die("Save did not write the slots");

    std::fprintf(stderr, "window benchmark: %d rounds each, files in %s (%s)\n", Rounds, folder.c_str(),
                 tmpfs ? "tmpfs" : "disk");
    vmx::bench::PrintRow("Load click to slot painted, offscreen", vmx::bench::Median(loadNs), "ns",
                         "one full repaint()", vmx::bench::Median(repaintNs), 1.5);
    vmx::bench::PrintRow(std::string("Save click to file written, ") + (tmpfs ? "tmpfs" : "disk"),
                         vmx::bench::Median(saveNs), "ns", "open, pwrite 512 B, fsync, close",
                         vmx::bench::Median(writeNs), 1.2);
    std::_Exit(0); // the figures are out; skip tearing down the window
}
