#include "translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace vmx {

namespace {

const QString ProgramTranslations = QStringLiteral(":/i18n");

// Qt's translations come with the program where Qt does (the Windows build),
// else from the system's Qt.
QString QtTranslations() {
#ifdef VMX_EMBEDDED_QT_TRANSLATIONS
    return ProgramTranslations;
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace

QString InstallTranslations(const QStringList& languages) {
    for (const QString& name : languages) {
        const QLocale locale(name);
        // The texts are written in English: a user who puts it first gets them as they are.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C) return {};
        // Both belong to the application object and go with it.
        auto* program = new QTranslator(QCoreApplication::instance());
        if (!program->load(locale, QStringLiteral("velmorandix"), QStringLiteral("_"), ProgramTranslations)) {
            delete program;
            continue;
        }
        auto* qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QtTranslations()))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        QCoreApplication::installTranslator(program);
        // ":/i18n/velmorandix_pt_BR.qm" is "pt_BR".
        const QString file = QFileInfo(program->filePath()).completeBaseName();
        return file.mid(file.indexOf(u'_') + 1);
    }
    return {};
}

QString Translated(const ui::Text& text) { return QCoreApplication::translate(ui::TextContext, text.source); }

} // namespace vmx
