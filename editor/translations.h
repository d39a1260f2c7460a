// The window's language: the first of the user's languages that the program
// has a translation for, unless English comes before it.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include "texts.h"

namespace vmx {

// Installs the program's translation and Qt's own (the message box's button,
// the file dialog) for the first language of `languages`, in order of
// preference, that the program has; nothing where English or C comes first
// or none is found. Returns the language installed ("de", "pt_BR"), or an
// empty text. Call it once, after the application object is made and before
// the window is built.
QString InstallTranslations(const QStringList& languages = QLocale::system().uiLanguages());

// A text of the shared table (ui/texts.h) in the window's language:
// Translated(ui::TextOf("errorInFileName")).
QString Translated(const ui::Text& text);

} // namespace vmx
