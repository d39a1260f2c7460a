#include <QCoreApplication>

#include "companion.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    return vmx::cli::Run(QCoreApplication::arguments());
}
