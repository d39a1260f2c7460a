#include <QApplication>

#include "application.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vmx::SetUpApplication();
    const vmx::CommandLine line = vmx::ReadCommandLine(QApplication::arguments());
    if (line.exitCode) return *line.exitCode;
    vmx::Vars vars;
    vmx::Main window(vars);
    vmx::ShowWindow(window, line.file);
    return app.exec();
}
