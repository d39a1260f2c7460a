#include <QApplication>

#include "application.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vmx::SetUpApplication();
    vmx::Vars vars;
    vmx::Main window(vars);
    window.show();
    return app.exec();
}
