#include "window_font.h"

#include <QStringList>

namespace vmx {

QFont WindowFont(layout::Font size) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    switch (size) {
    case layout::Font::Default: font.setPointSizeF(8.0); break;
    case layout::Font::Pt9_75: font.setPointSizeF(9.75); break;
    case layout::Font::Pt12: font.setPointSizeF(12.0); break;
    }
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace vmx
