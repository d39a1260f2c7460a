// Renders the editor's window, as it first appears, into a PNG file.
#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include "application.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: vmx_screenshot OUTPUT.png");
        return 2;
    }
    vmx::SetUpApplication();
    vmx::Vars vars;
    vmx::Main window(vars);
    window.show();
    window.activateWindow();
    int rc = 1;
    QTimer::singleShot(300, [&] {
        rc = window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    return rc;
}
