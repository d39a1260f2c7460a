// The floor of the start-up benchmark: a window of Main's size and flags that
// shows one label in the font of Main's labels, started like the program
// itself, with the same first-frame hook.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "frame_probe.h"
#include "window_font.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Velmorandix"));
    window.setFixedSize(517, 457); // 7755 x 6855 twips at 15 twips a pixel

    QLabel label(QStringLiteral("File:"), &window);
    label.setFont(vmx::WindowFont(vmx::layout::Font::Pt9_75)); // the font of Main's labels
    label.setGeometry(8, 8, 41, 17);

    vmx::bench::ExitOnFirstFrame(window);
    window.show();
    return app.exec();
}
