// The floor of the Windows start-up figures: a window of Main's size and
// flags that shows one label in the font of Main's labels, built with the
// same static Qt and started the same way as the program.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "window_font.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("Velmorandix"));
    window.setFixedSize(517, 457); // 7755 x 6855 twips at 15 twips a pixel

    QLabel label(QStringLiteral("File:"), &window);
    label.setFont(vmx::WindowFont(vmx::layout::Font::Pt9_75)); // the font of Main's labels
    label.setGeometry(8, 8, 41, 17);

    window.show();
    return app.exec();
}
