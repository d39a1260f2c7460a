#include "window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace vmx {

namespace {

// A family the window may use at this size. Qt counts a bitmap face by its
// full height where Windows counts its letters' height, and takes the
// nearest size a bitmap family has: MS Sans Serif at 8 points came out as
// its 10-point face, a fifth wider. A bitmap family is used only at a size
// Qt lists for it; a scalable one, or one the system lacks (its substitute
// then stands in), at any.
bool Usable(const QString& family, qreal points) {
    if (!QFontDatabase::hasFamily(family) || QFontDatabase::isScalable(family)) return true;
    return QFontDatabase::pointSizes(family).contains(qRound(points));
}

} // namespace

QFont WindowFont(layout::Font size) {
    QFont font;
    qreal points = 8.0;
    switch (size) {
    case layout::Font::Default: points = 8.0; break;
    case layout::Font::Pt9_75: points = 9.75; break;
    case layout::Font::Pt12: points = 12.0; break;
    }
    QStringList families;
    // Microsoft Sans Serif is MS Sans Serif's scalable twin on Windows.
    for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"})
        if (Usable(QString::fromLatin1(family), points)) families << QString::fromLatin1(family);
    font.setFamilies(families);
    // Smoothed: drawn without, as Wine draws by default, Liberation Sans
    // loses its capital I at 8 points. Bitmap faces are drawn as they are.
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace vmx
