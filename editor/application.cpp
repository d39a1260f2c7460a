#include "application.h"

#include <QApplication>
#include <QIcon>

#include "version.h"

namespace vmx {

void SetUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral(VELMORANDIX_APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORANDIX_VERSION_TEXT));
    // Wayland takes the window's application id from this.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORANDIX_APP_ID));
    QApplication::setWindowIcon(WindowIcon());
}

QIcon WindowIcon() { return QIcon(QStringLiteral(":/icons/velmorandix-64.png")); }

} // namespace vmx
