// Prints, as JSON, the texts that the window shows in one language (the
// first argument; none for English): every text of the shared table as the
// window translates it, the toolkit's own buttons, and each control's caption
// as the built window shows it, with the full form of each caption that has
// one as the window's translations give it. The page's tests hold the page to these, so
// that the page and the window cannot show different texts.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include "gui.h"
#include "layout.h"
#include "main_window.h"
#include "texts.h"
#include "translations.h"
#include "vars.h"

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString language = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!language.isEmpty() && vmx::InstallTranslations({language}) != language) {
        std::fprintf(stderr, "no translation for %s\n", argv[1]);
        return 1;
    }

    QJsonObject texts;
    for (const vmx::ui::Text& t : vmx::ui::Texts) texts[Text(t.key)] = vmx::Translated(t);
    // The toolkit's buttons as a button box of the window shows them.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    texts[QStringLiteral("ok")] = buttons.button(QDialogButtonBox::Ok)->text().remove(u'&');
    texts[QStringLiteral("cancel")] = buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&');
    static_assert(vmx::ui::ToolkitTexts.size() == 2, "each of the toolkit's texts is taken from the window above");

    vmx::Vars vars;
    vmx::Main window(vars);
    QJsonObject captions;
    for (const vmx::layout::Control& c : vmx::layout::Controls) {
        if (c.kind == vmx::layout::Kind::TextBox || c.kind == vmx::layout::Kind::CountBox ||
            c.kind == vmx::layout::Kind::DropDownList)
            continue;
        const std::string name(c.name);
        captions[Text(c.name)] = vmx::gui::ShownText(vmx::gui::Find(window, name.c_str()));
    }

    QJsonObject full;
    for (const vmx::layout::Control& c : vmx::layout::Controls) {
        if (c.full.text.empty()) continue;
        full[Text(c.name)] = QCoreApplication::translate(vmx::layout::TranslationContext, std::string(c.full.text).c_str(),
                                                         std::string(c.full.disambiguation).c_str());
    }

    const QJsonObject out{{QStringLiteral("texts"), texts}, {QStringLiteral("captions"), captions},
                          {QStringLiteral("fullCaptions"), full}};
    std::fputs(QJsonDocument(out).toJson().constData(), stdout);
    return 0;
}
