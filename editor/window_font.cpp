#include "window_font.h"

#include <array>
#include <cstddef>
#include <string_view>

#include <QFontDatabase>
#include <QStringList>

namespace vmx {

namespace {

constexpr const auto& Points = layout::FontPoints;

using FamilyLists = std::array<QStringList, Points.size()>;

// The families each font may use. Qt counts a bitmap face by its full height
// where Windows counts its letters' height, and takes the nearest size a
// bitmap family has: MS Sans Serif at 8 points came out as its 10-point face,
// a fifth wider. A bitmap family is used only at a size Qt lists for it; a
// scalable one, or one the system lacks (its substitute then stands in), at
// any. At most three questions per candidate, whatever the number of sizes.
FamilyLists ChooseFamilies() {
    FamilyLists lists;
    for (const std::string_view name : layout::FontFamilies) {
        const QString family = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        const bool anySize = !QFontDatabase::hasFamily(family) || QFontDatabase::isScalable(family);
        const QList<int> sizes = anySize ? QList<int>{} : QFontDatabase::pointSizes(family);
        for (std::size_t i = 0; i < Points.size(); ++i)
            if (anySize || sizes.contains(qRound(Points[i]))) lists[i] << family;
    }
    return lists;
}

const FamilyLists& Families() {
    static const FamilyLists lists = ChooseFamilies(); // the system's fonts stay put while the program runs
    return lists;
}

} // namespace

QFont WindowFont(layout::Font size) {
    const auto i = static_cast<std::size_t>(size);
    QFont font;
    font.setFamilies(Families()[i]);
    // Smoothed: drawn without, as Wine draws by default, Liberation Sans
    // loses its capital I at 8 points. Bitmap faces are drawn as they are.
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setPointSizeF(Points[i]);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace vmx
