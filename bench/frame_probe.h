// Notes the completed frames of one top-level window. A frame is one sync of
// the window's backing store that painted at least one of its widgets; it is
// complete when that sync, and with it the flush to the platform window, has
// returned. Both programs of the start-up benchmark and the window benchmark
// use it, so figure and floor are timed at the same point.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;

namespace vmx::bench {

class FrameProbe : public QObject {
public:
    // Watches `window` (a top-level widget) through an application-wide filter.
    explicit FrameProbe(QWidget* window);

    int frames() const { return frames_; }
    std::function<void()> onFrame; // called after each completed frame

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isWidgetOfWindow(QObject* object) const;

    QWidget* window_;
    bool delivering_ = false;
    bool painted_ = false;
    int frames_ = 0;
};

// The start-up hook: when the first frame of `window` is complete, prints
// "first-frame-ns N" (the time since the process started) and
// "vmhwm-kib N" to standard output and ends the process at once.
// The start is VMX_BENCH_T0_NS (CLOCK_MONOTONIC, set by the harness just
// before it spawns the process) or else the kernel's start time of the process.
void ExitOnFirstFrame(QWidget& window);

} // namespace vmx::bench
