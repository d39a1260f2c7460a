// Prints the window's control table, the slot value table, the table of
// texts and the program's identity as one JSON document, from which
// make_site.py writes the page.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "layout.h"
#include "layouts.h"
#include "slot_values.h"
#include "texts.h"
#include "version.h"

namespace {

using namespace vmx;

// Gives the text as a JSON string, with its surrounding quotes. Quotation marks, backslashes and
// control characters are escaped; the other bytes go through as they are, so UTF-8 text stays
// UTF-8. An empty text gives a pair of quotes, which is still a valid JSON value.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there, count as less than 0x20 and be escaped as a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The switch has no default, so a compiler that checks switches over enums can report a kind added
// without a name. The return after it serves values outside the enum.
const char* KindName(layout::Kind kind) {
    switch (kind) {
    case layout::Kind::TextBox: return "TextBox";
    case layout::Kind::CountBox: return "CountBox";
    case layout::Kind::Label: return "Label";
    case layout::Kind::Button: return "Button";
    case layout::Kind::OptionButton: return "OptionButton";
    case layout::Kind::DropDownList: return "DropDownList";
    case layout::Kind::Frame: return "Frame";
    case layout::Kind::CheckBox: return "CheckBox";
    }
    return "";
}

// The same words serve as the keys of "fontPoints" and as each control's "font", so a reader can
// look up a control's size by its font.
const char* FontName(layout::Font font) {
    switch (font) {
    case layout::Font::Default: return "Default";
    case layout::Font::Pt9_75: return "Pt9_75";
    case layout::Font::Pt12: return "Pt12";
    }
    return "";
}

// What the page does with a value: how it reads and sets its control.
const char* ValueKind(const ValueField& field) {
    // One overload for each alternative of the field: std::visit needs a call for every one, so a
    // new kind of field without a word here stops the build.
    struct {
        const char* operator()(const CountField&) const { return "count"; }
        const char* operator()(const ListField&) const { return "list"; }
        const char* operator()(const WeaponFlag&) const { return "weapon"; }
        const char* operator()(const OptionFlag&) const { return "option"; }
        const char* operator()(const BrightnessBits&) const { return "brightness"; }
    } kind;
    return std::visit(kind, field);
}

// Gives a JSON array of strings, with the separator before each entry but the first: two entries a
// and b give ["a", "b"], and no entries give [].
std::string Entries(std::span<const std::string_view> entries) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? ", " : "") + Quoted(entries[i]);
    return out + "]";
}

const char* MadeNewName(MadeNew made) {
    switch (made) {
    case MadeNew::FromSave: return "fromSave";
    case MadeNew::WithCartridgeHeader: return "withCartridgeHeader";
    case MadeNew::Never: return "never";
    }
    return "";
}

// A caption's full form with its disambiguation, or null.
std::string FullCaptionJson(const layout::FullCaption& full) {
    if (full.text.empty()) return "null";
    return "{\"source\": " + Quoted(full.text) + ", \"disambiguation\": " + Quoted(full.disambiguation) + "}";
}

// The program's identity and what the page's texts are looked up by.
void PrintIdentity() {
    std::printf("  \"appName\": %s,\n", Quoted(VELMORANDIX_APP_NAME).c_str());
    std::printf("  \"webAddress\": %s,\n", Quoted(VELMORANDIX_WEB_ADDRESS).c_str());
    std::printf("  \"author\": %s,\n", Quoted(VELMORANDIX_AUTHOR).c_str());
    // The translations' codes, blank-separated as the identity lists them.
    std::printf("  \"languages\": %s,\n", Quoted(VELMORANDIX_LANGUAGES).c_str());
    std::printf("  \"translationContext\": %s,\n", Quoted(layout::TranslationContext).c_str());
}

// The window's measures and fonts.
void PrintWindow() {
    std::printf("  \"twipsPerPixel\": %d,\n", layout::TwipsPerPixel);
    std::printf("  \"clientWidth\": %d,\n  \"clientHeight\": %d,\n", layout::ClientWidth, layout::ClientHeight);
    std::printf("  \"countMaxLength\": %d,\n", layout::CountBoxMaxLength);
    std::printf("  \"fontFamilies\": %s,\n", Entries(layout::FontFamilies).c_str());
    std::printf("  \"fontPoints\": {");
    for (std::size_t i = 0; i < layout::FontPoints.size(); ++i)
        std::printf("%s\"%s\": %g", i ? ", " : "", FontName(static_cast<layout::Font>(i)), layout::FontPoints[i]);
    std::printf("},\n");
}

// Each stop names its controls: one, or an option group's buttons.
void PrintTabStops() {
    std::printf("  \"tabStops\": [");
    for (std::size_t i = 0; i < layout::TabStops.size(); ++i) {
        const layout::TabStop& stop = layout::TabStops[i];
        std::printf("%s[", i ? ", " : "");
        for (std::size_t r = stop.row; r < stop.row + stop.count; ++r)
            std::printf("%s%s", r > stop.row ? ", " : "", Quoted(layout::Controls[r].name).c_str());
        std::printf("]");
    }
    std::printf("],\n");
}

void PrintControls() {
    std::printf("  \"controls\": [\n");
    for (std::size_t i = 0; i < layout::Controls.size(); ++i) {
        const layout::Control& c = layout::Controls[i];
        std::printf("    {\"name\": %s, \"kind\": \"%s\", \"in\": %s, \"caption\": %s, "
                    "\"translated\": %s, \"left\": %d, \"top\": %d, \"width\": %d, \"height\": %d, \"font\": \"%s\", "
                    "\"labelFor\": %s, \"entries\": %s, \"full\": %s}%s\n",
                    Quoted(c.name).c_str(), KindName(c.kind), Quoted(c.in).c_str(), Quoted(c.caption).c_str(),
                    c.translated ? "true" : "false", c.left,
                    c.top, c.width, c.height, FontName(c.font), Quoted(c.labelFor).c_str(),
                    Entries(layout::EntriesOf(c)).c_str(), FullCaptionJson(c.full).c_str(),
                    i + 1 < layout::Controls.size() ? "," : "");
    }
    std::printf("  ],\n");
}

// In the order in which the module takes and gives a slot's values; a
// value that can hold what its control cannot show names the reason.
void PrintValues() {
    std::printf("  \"values\": [\n");
    for (std::size_t i = 0; i < SlotValues.size(); ++i) {
        const SlotValue& v = SlotValues[i];
        std::printf("    {\"name\": %s, \"control\": %s, \"kind\": \"%s\", \"default\": %d, \"cannotShow\": %s}%s\n",
                    Quoted(v.name).c_str(), Quoted(layout::Controls[layout::ValueRows[i]].name).c_str(),
                    ValueKind(v.field), v.defaultValue, Quoted(ui::CannotShowTextOf(i).key).c_str(),
                    i + 1 < SlotValues.size() ? "," : "");
    }
    std::printf("  ],\n");
}

// Each layout of the table, by the number that the module gives for it:
// its name, the key of its words, of the page's note beside its slots (""
// for none) and of the status line's words after a Save of its file (in
// place, downloaded, shared), the endings of its files (which the page's
// picker lists), whether it is ever written and how it is made new,
// and the key of the words for each refusal, by WriteRefusal's number (""
// for a refusal it does not give, and for a file that is no save file,
// whose words foreignTexts gives); and where a RetroArch .srm holds its
// save, and its length, which the page's tests build such files by.
void PrintLayouts() {
    std::printf("  \"layouts\": [\n");
    for (std::size_t i = 0; i < FileLayouts.size(); ++i) {
        const LayoutEntry& e = FileLayouts[i];
        std::vector<std::string_view> refusals;
        for (std::size_t r = 0; r < RefusalNames.size(); ++r)
            refusals.push_back(ui::RefusalTextKey(e.layout, static_cast<WriteRefusal>(r)));
        const ui::LayoutNote words = ui::SaveWordsOf(e.layout);
        std::printf("    {\"name\": %s, \"text\": %s, \"note\": %s, \"savedTexts\": {\"written\": %s, \"downloaded\": %s, "
                    "\"shared\": %s}, \"endings\": %s, \"written\": %s, \"madeNew\": \"%s\", \"refusalTexts\": %s}%s\n",
                    Quoted(e.name).c_str(), Quoted(ui::LayoutTextKey(e.layout)).c_str(), Quoted(words.shortNote).c_str(),
                    Quoted(words.written).c_str(), Quoted(words.downloaded).c_str(), Quoted(words.shared).c_str(),
                    Entries(e.endings).c_str(),
                    e.written() ? "true" : "false", MadeNewName(e.madeNew), Entries(refusals).c_str(),
                    i + 1 < FileLayouts.size() ? "," : "");
    }
    std::printf("  ],\n");
    std::printf("  \"srmSaveOffset\": %llu,\n  \"srmLength\": %llu,\n",
                static_cast<unsigned long long>(SrmSaveOffset), static_cast<unsigned long long>(SrmLength));
}

// The words of each kind of file that is no save file, by ForeignFile's number.
void PrintRefusals() { std::printf("  \"foreignTexts\": %s,\n", Entries(ui::ForeignKeys).c_str()); }

// Every text by its key: the program's, translated under their context,
// and the toolkit's own, which the page takes from Qt's translations.
void PrintTexts() {
    std::printf("  \"texts\": {\n");
    for (const ui::Text& t : ui::Texts)
        std::printf("    %s: {\"context\": %s, \"source\": %s},\n", Quoted(t.key).c_str(), Quoted(ui::TextContext).c_str(),
                    Quoted(t.source).c_str());
    for (std::size_t i = 0; i < ui::ToolkitTexts.size(); ++i) {
        const ui::ToolkitText& t = ui::ToolkitTexts[i];
        std::printf("    %s: {\"context\": %s, \"source\": %s, \"toolkit\": true}%s\n", Quoted(t.key).c_str(),
                    Quoted(t.context).c_str(), Quoted(t.source).c_str(), i + 1 < ui::ToolkitTexts.size() ? "," : "");
    }
    std::printf("  }\n");
}

} // namespace

int main() {
    std::printf("{\n");
    PrintIdentity();
    PrintWindow();
    PrintTabStops();
    PrintControls();
    PrintValues();
    PrintLayouts();
    PrintRefusals();
    PrintTexts();
    std::printf("}\n");
}
