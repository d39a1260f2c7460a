// The table of texts: its compile-time checks refuse a table broken in the
// ways that matter, and every text is translated, under the context the
// front ends look it up in, in each language the window carries.
#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include "texts.h"
#include "version.h"

namespace vmx::ui {
namespace {

using Table = std::vector<Text>;

struct Broken {
    const char* what;
    std::function<void(Table&)> breakIt;
    bool (*check)(std::span<const Text>);
};

Text& Row(Table& t, std::string_view key) {
    for (Text& row : t)
        if (row.key == key) return row;
    throw std::out_of_range(std::string(key));
}

const Broken Cases[] = {
    {"two texts of one key", [](Table& t) { Row(t, "writeButton").key = "errorInFileName"; }, checks::KeysAreUnique},
    {"a list value without its reason", [](Table& t) { Row(t, "cannotShowLevel").value = {}; },
     checks::EachUnshowableValueHasItsReason},
    {"two reasons for one value", [](Table& t) { Row(t, "cannotShowWeapon").value = "level"; },
     checks::EachUnshowableValueHasItsReason},
    {"a reason for a count, which is always shown", [](Table& t) { Row(t, "chooseFile").value = "health"; },
     checks::EachUnshowableValueHasItsReason},
    {"a reason for a value that does not exist", [](Table& t) { Row(t, "chooseFile").value = "hp"; },
     checks::EachUnshowableValueHasItsReason},
};

TEST(TextChecks, RefuseABrokenTable) {
    for (const Broken& c : Cases) {
        Table t(Texts.begin(), Texts.end());
        ASSERT_TRUE(c.check(t)) << c.what;
        c.breakIt(t);
        EXPECT_FALSE(c.check(t)) << c.what;
    }
}

// The words of the refusals, by the layout that gives each.
TEST(TextChecks, RefuseRefusalWordsThatDoNotMatchTheLayouts) {
    using Words = std::vector<RefusalWords>;
    const struct {
        const char* what;
        std::function<void(Words&)> breakIt;
    } cases[] = {
        {"a refusal without its words", [](Words& w) { w.pop_back(); }},
        {"a refusal with words twice", [](Words& w) { w.push_back(w.front()); }},
        {"words for a refusal that the layout does not give",
         [](Words& w) { w.push_back({FileLayout::RetroArchSrm, WriteRefusal::ChecksumUnknown, "gsvNotWritten"}); }},
        {"words of their own for a file that is no save file",
         [](Words& w) { w.push_back({FileLayout::Plain, WriteRefusal::ForeignFile, "isPicture"}); }},
    };
    for (const auto& c : cases) {
        Words w(RefusalKeys.begin(), RefusalKeys.end());
        ASSERT_TRUE(checks::EachRefusalHasItsWords(w)) << c.what;
        c.breakIt(w);
        EXPECT_FALSE(checks::EachRefusalHasItsWords(w)) << c.what;
    }
    EXPECT_EQ(RefusalTextOf(FileLayout::SharkPort, WriteRefusal::OtherConsole).key, "sharkPortOtherConsole");
    EXPECT_EQ(RefusalTextOf(FileLayout::Plain, WriteRefusal::ForeignFile, ForeignFile::GameRom).key, "isGameRom");
}

TEST(TextChecks, AReasonForEachValueThatCanBeUnshowable) {
    EXPECT_EQ(CannotShowTextOf(*FindSlotValue("level")).key, "cannotShowLevel");
    EXPECT_EQ(CannotShowTextOf(*FindSlotValue("ownsBfg9000")).key, "cannotShowOwnsBfg9000");
    // A value that is always shown falls back to the plain message.
    EXPECT_EQ(CannotShowTextOf(*FindSlotValue("brightness")).key, "slotCannotBeShown");
}

// lupdate files a text under the context its mark names; the front ends look
// it up under TextContext. A row marked under another context would still
// make complete .ts files, but show in English everywhere.
TEST(Translations, EveryTextUnderTheContextOfTheTable) {
    for (const QString& lang : QString::fromLatin1(VELMORANDIX_LANGUAGES).split(u' ')) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/velmorandix_") + lang)) << lang.toStdString();
        for (const Text& t : Texts)
            EXPECT_FALSE(translator.translate(TextContext, t.source).isEmpty()) << lang.toStdString() << ": " << t.key;
    }
}

} // namespace
} // namespace vmx::ui
