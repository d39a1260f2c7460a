// The floor of the start-up figures: a window of Main's frame (title, flags,
// size) that shows one label, the control table's first, in its font and
// place, started like the program itself. Built twice: into the start-up
// benchmark, where the program's first-frame hook ends it
// (VMX_BENCH_FIRST_FRAME), and for Windows with the program's static Qt,
// where tools/bench.sh times it to its shown window under Wine.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "layout.h"
#include "window_font.h"
#include "window_frame.h"
#ifdef VMX_BENCH_FIRST_FRAME
#include "frame_probe.h"
#endif

int main(int argc, char** argv) {
    using namespace vmx;
    QApplication app(argc, argv);

    QWidget window(nullptr, frame::Flags);
    window.setWindowTitle(frame::Title());
    window.setFixedSize(frame::Size);

    constexpr const layout::Control& c = layout::Controls[layout::Row("Label1")];
    static_assert(c.kind == layout::Kind::Label && c.in.empty(), "a label on the window itself");
    QLabel label(QString::fromUtf8(c.caption.data(), static_cast<qsizetype>(c.caption.size())), &window);
    label.setFont(WindowFont(c.font));
    label.setGeometry(frame::Pixels(c.left), frame::Pixels(c.top), frame::Pixels(c.width), frame::Pixels(c.height));

#ifdef VMX_BENCH_FIRST_FRAME
    bench::ExitOnFirstFrame(window);
#endif
    window.show();
    return app.exec();
}
