#include "frame_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "report.h"

namespace vmx::bench {

FrameProbe::FrameProbe(QWidget* window) : QObject(QCoreApplication::instance()), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool FrameProbe::isWidgetOfWindow(QObject* object) const {
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == window_;
}

bool FrameProbe::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (delivering_) {
        if (type == QEvent::Paint && isWidgetOfWindow(watched)) painted_ = true;
        return false;
    }
    // Widgets paint inside the window's UpdateRequest (posted after update(),
    // sent at once by repaint()) or inside the platform window's Expose. The
    // filter delivers that event itself, so it sees when the sync returns.
    const bool ours = watched == window_ || (window_->windowHandle() && watched == window_->windowHandle());
    if (ours && (type == QEvent::UpdateRequest || type == QEvent::Expose)) {
        delivering_ = true;
        painted_ = false;
        QCoreApplication::sendEvent(watched, event);
        delivering_ = false;
        if (painted_) {
            ++frames_;
            if (onFrame) onFrame();
        }
        return true; // delivered above
    }
    return false;
}

namespace {

// The process's start as the kernel has it, in CLOCK_MONOTONIC nanoseconds
// (field 22 of /proc/self/stat counts clock ticks since boot, which
// CLOCK_MONOTONIC shares on Linux apart from time spent suspended).
std::int64_t KernelStartNs() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}
    return std::stoll(field) * (1'000'000'000 / sysconf(_SC_CLK_TCK));
}

long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

void ExitOnFirstFrame(QWidget& window) {
    auto* probe = new FrameProbe(&window);
    probe->onFrame = [] {
        const std::int64_t now = MonotonicNs();
        const char* t0 = std::getenv("VMX_BENCH_T0_NS");
        const std::int64_t start = t0 && *t0 ? std::strtoll(t0, nullptr, 10) : KernelStartNs();
        std::printf("first-frame-ns %lld\nvmhwm-kib %ld\n", static_cast<long long>(now - start),
                    PeakResidentKiB());
        std::fflush(stdout);
        std::_Exit(0);
    };
}

} // namespace vmx::bench
