#include "main_window.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QUrl>

#include "application.h"
#include "controls.h"
#include "count.h"
#include "count_text.h"
#include "path_text.h"
#include "save_file.h"
#include "translations.h"
#include "version.h"
#include "window_font.h"
#include "window_frame.h"
#include "zlib_codec.h"

namespace vmx {

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString Caption(const layout::Control& c) {
    if (!c.translated) return Text(c.caption);
    return QCoreApplication::translate(layout::TranslationContext, std::string(c.caption).c_str());
}

using frame::Pixels;

// The name of the file that the path text names, without its folder, as
// the reasons that say what a file is name it.
QString NameOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

// Whether two paths name one file: the same text, or another way to it.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return a == b || std::filesystem::equivalent(a, b, ec);
}

// "PATH: REASON", in the language's own form.
QString PathAndReason(const QString& path, const QString& reason) {
    return Translated(ui::TextOf("pathAndReason")).arg(path, reason);
}

// A text of the table by a key known only at run time.
QString TranslatedKey(std::string_view key) {
    for (const ui::Text& t : ui::Texts)
        if (t.key == key) return Translated(t);
    return {};
}

// "1", "1 and 3", "1, 2 and 4", in the language's own words.
QString ListOf(const QStringList& items) {
    if (items.size() < 2) return items.join(QString());
    QString list = Translated(ui::TextOf("listPair")).arg(items[items.size() - 2], items.last());
    for (qsizetype i = items.size() - 3; i >= 0; --i) list = Translated(ui::TextOf("listItem")).arg(items[i], list);
    return list;
}

// After Load, in the page's words: the slots that hold a game, then the
// file's layout and block order where it is not a plain save in the usual one.
QString LoadedStatus(const QString& name, const SlotTable& table, FileLayout layout, BlockOrder order) {
    QStringList games;
    for (int n = 1; n <= SlotCount; ++n)
        if (table(n).holdsGame()) games << QString::number(n);
    const QString held = games.isEmpty()     ? Translated(ui::TextOf("statusNoGames")).arg(name)
                         : games.size() == 1 ? Translated(ui::TextOf("statusOneGame")).arg(name, games.first())
                                             : Translated(ui::TextOf("statusGames")).arg(name, ListOf(games));
    QStringList how;
    if (layout != FileLayout::Plain) how << TranslatedKey(ui::LayoutTextKey(layout));
    if (order == BlockOrder::Reversed) how << Translated(ui::TextOf("layoutReversed"));
    if (how.isEmpty()) return held;
    QString joined = how.last();
    for (qsizetype i = how.size() - 2; i >= 0; --i) joined = Translated(ui::TextOf("listItem")).arg(how[i], joined);
    return Translated(ui::TextOf("withLayout")).arg(held, joined);
}

// Accepts a drag that carries exactly one local file that is not a folder,
// as a copy, and gives its path; refuses anything else (several files, a
// web address, text). The file is only read: a move, which could make the
// drag's source delete it, is never accepted.
std::optional<QString> TakeFileDrag(QDropEvent& event) {
    const QMimeData* data = event.mimeData();
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>{};
    const QString path = urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
    if (path.isEmpty() || QFileInfo(path).isDir() || !(event.possibleActions() & Qt::CopyAction)) {
        event.ignore();
        return std::nullopt;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return QDir::toNativeSeparators(path);
}

// The class each kind of control is built as.
template <layout::Kind K> struct WidgetFor;
template <> struct WidgetFor<layout::Kind::TextBox> { using type = QLineEdit; };
template <> struct WidgetFor<layout::Kind::CountBox> { using type = CountBox; };
template <> struct WidgetFor<layout::Kind::Label> { using type = QLabel; };
template <> struct WidgetFor<layout::Kind::Button> { using type = CommandButton; };
template <> struct WidgetFor<layout::Kind::OptionButton> { using type = QRadioButton; };
template <> struct WidgetFor<layout::Kind::DropDownList> { using type = DropDownList; };
template <> struct WidgetFor<layout::Kind::Frame> { using type = QGroupBox; };
template <> struct WidgetFor<layout::Kind::CheckBox> { using type = CheckBox; };

// The control that shows each kind of slot value.
template <typename Field> struct ControlFor;
template <> struct ControlFor<CountField> { using type = CountBox; };
template <> struct ControlFor<ListField> { using type = DropDownList; };
template <> struct ControlFor<WeaponFlag> { using type = CheckBox; };
template <> struct ControlFor<OptionFlag> { using type = CheckBox; };
template <> struct ControlFor<BrightnessBits> { using type = DropDownList; };

// Both tables agree on these classes; the layout checks the kinds while
// compiling, so the value controls can be reached without a cast at run time.
static_assert(std::is_same_v<ControlFor<CountField>::type, WidgetFor<layout::KindFor(CountField{})>::type>);
static_assert(std::is_same_v<ControlFor<ListField>::type, WidgetFor<layout::KindFor(ListField{})>::type>);
static_assert(std::is_same_v<ControlFor<WeaponFlag>::type, WidgetFor<layout::KindFor(WeaponFlag{})>::type>);
static_assert(std::is_same_v<ControlFor<OptionFlag>::type, WidgetFor<layout::KindFor(OptionFlag{})>::type>);
static_assert(std::is_same_v<ControlFor<BrightnessBits>::type, WidgetFor<layout::KindFor(BrightnessBits{})>::type>);

// Calls f(control, field) for value row i with the control as its own class.
template <typename F>
void VisitValueControl(const std::array<QWidget*, layout::Controls.size()>& controls, std::size_t i, F&& f) {
    std::visit(
        [&](const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            f(static_cast<typename ControlFor<Field>::type*>(controls[layout::ValueRows[i]]), field);
        },
        SlotValues[i].field);
}

// A new widget of the control's kind, with its caption, entries or option
// group; the window names it, sets its font and its focus.
QWidget* WidgetOfKind(const layout::Control& c, const QString& caption, QWidget* parent, QButtonGroup& slotGroup) {
    using layout::Kind;
    switch (c.kind) {
    case Kind::TextBox: {
        // Built empty: a QLineEdit shapes the text it is built with in
        // the application's font before it takes its own, which readies
        // a font the window never draws with.
        auto* box = new QLineEdit(parent);
        box->setText(caption);
        return box;
    }
    case Kind::CountBox: {
        auto* box = new CountBox(parent);
        box->setTextFromCode(caption);
        return box;
    }
    case Kind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case Kind::Button:
        return new CommandButton(caption, parent);
    case Kind::OptionButton: {
        auto* option = new QRadioButton(caption, parent);
        slotGroup.addButton(option, static_cast<int>(slotGroup.buttons().size()));
        return option;
    }
    case Kind::DropDownList: {
        auto* list = new DropDownList(parent);
        for (std::string_view entry : layout::EntriesOf(c)) list->addItem(Text(entry));
        list->setCurrentIndex(-1);
        return list;
    }
    case Kind::Frame:
        return new QGroupBox(caption, parent);
    case Kind::CheckBox:
        return new CheckBox(caption, parent);
    }
    return nullptr; // every kind is handled above
}

// A label names its control for screen readers and moves the focus there.
void NameLabelledControls(const std::array<QWidget*, layout::Controls.size()>& controls) {
    for (std::size_t i = 0; i < layout::Controls.size(); ++i) {
        const layout::Control& c = layout::Controls[i];
        if (c.labelFor.empty()) continue;
        auto* label = static_cast<QLabel*>(controls[i]);
        for (std::size_t j = 0; j < layout::Controls.size(); ++j) {
            if (layout::Controls[j].name != c.labelFor) continue;
            label->setBuddy(controls[j]);
            controls[j]->setAccessibleName(label->text());
        }
    }
}

} // namespace

template <std::size_t Row>
auto* Main::handle() const {
    return static_cast<typename WidgetFor<layout::Controls[Row].kind>::type*>(controls_[Row]);
}

Main::Main(Vars& vars, QWidget* parent) : QWidget(parent), vars_(vars) {
    createControls();
    connectControls();
    layOutControls();
    // The window's Load event: start on slot 1.
    ResetToFirstSlot();
}

void Main::createControls() {
    setFont(WindowFont(layout::Font::Default));
    optSlot = new QButtonGroup(this);
    optSlot->setObjectName(QStringLiteral("optSlot"));
    for (std::size_t i = 0; i < layout::Controls.size(); ++i) controls_[i] = createControl(i);
    optSlot->button(0)->setChecked(true);
    NameLabelledControls(controls_);

    txt_FileName = handle<layout::Row("txt_FileName")>();
    cmdBrowse = handle<layout::Row("cmdBrowse")>();
    cmdLoad = handle<layout::Row("cmdLoad")>();
    cmdSave = handle<layout::Row("cmdSave")>();
    cmdExit = handle<layout::Row("cmdExit")>();
    cmdAbout = handle<layout::Row("cmdAbout")>();
    cmdBrowse->setAccessibleDescription(Translated(ui::TextOf("chooseSaveFile")));
    lblStatus = new StatusLine(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
}

QWidget* Main::createControl(std::size_t i) {
    const layout::Control& c = layout::Controls[i];
    QWidget* parent = this;
    for (std::size_t f = 0; f < i; ++f)
        if (layout::Controls[f].name == c.in) parent = controls_[f]; // frames come first
    const QString caption = Caption(c);
    QWidget* w = WidgetOfKind(c, caption, parent, *optSlot);
    w->setObjectName(Text(c.name));
    // A control without a font of its own takes the window's: Qt would
    // hand it the 9.75-point font of the frame that holds it.
    if (c.font != layout::Font::Default || parent != this) w->setFont(WindowFont(c.font));
    if (layout::TakesFocus(c)) {
        w->setFocusPolicy(Qt::StrongFocus); // a click moves the focus on every platform
        if (!caption.isEmpty() && c.kind != layout::Kind::TextBox && c.kind != layout::Kind::CountBox)
            w->setAccessibleName(caption);
    }
    return w;
}

void Main::connectControls() {
    connect(optSlot, &QButtonGroup::idClicked, this, &Main::SelectSlot);
    connect(cmdLoad, &QPushButton::clicked, this, &Main::LoadCommand);
    connect(cmdSave, &QPushButton::clicked, this, &Main::SaveCommand);
    connect(cmdBrowse, &QPushButton::clicked, this, &Main::BrowseCommand);
    connect(cmdAbout, &QPushButton::clicked, this, &Main::AboutCommand);
    connect(cmdExit, &QPushButton::clicked, this, &Main::ExitCommand);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &Main::SaveShortcut);
    for (std::size_t i = 0; i < SlotValues.size(); ++i)
        VisitValueControl(controls_, i, [this](auto* control, const auto&) {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(control)>, CountBox>)
                connect(control, &CountBox::lostFocus, this, &Main::NormalizeCount);
        });
    // A file dragged over a text box is the window's; text stays the box's.
    setAcceptDrops(true);
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
}

void Main::layOutControls() {
    setWindowTitle(frame::Title());
    // The application's icon where SetUpApplication has set it: the image is read once.
    setWindowIcon(QApplication::windowIcon().isNull() ? WindowIcon() : QApplication::windowIcon());
    setWindowFlags(frame::Flags);
    setFixedSize(frame::Size);
    lblStatus->setGeometry(Pixels(frame::StatusLeft), Pixels(frame::StatusTop), Pixels(frame::StatusWidth),
                           Pixels(frame::StatusHeight));

    for (std::size_t i = 0; i < layout::Controls.size(); ++i) {
        const auto& c = layout::Controls[i];
        controls_[i]->setGeometry(Pixels(c.left), Pixels(c.top), Pixels(c.width), Pixels(c.height));
    }
    // The option buttons are one stop, entered at the selected button: the
    // group's first stands for it here.
    for (std::size_t i = 0; i < layout::TabStops.size(); ++i) tabStops_[i] = controls_[layout::TabStops[i].row];
    for (std::size_t i = 1; i < tabStops_.size(); ++i) setTabOrder(tabStops_[i - 1], tabStops_[i]);
    txt_FileName->setFocus(Qt::OtherFocusReason);
}

bool Main::focusNextPrevChild(bool next) {
    QWidget* current = focusWidget();
    if (qobject_cast<QRadioButton*>(current) && optSlot->buttons().contains(static_cast<QRadioButton*>(current)))
        current = optSlot->button(0);
    const auto at = std::find(tabStops_.begin(), tabStops_.end(), current);
    const auto count = static_cast<std::ptrdiff_t>(tabStops_.size());
    std::ptrdiff_t i = at == tabStops_.end() ? (next ? -1 : 0) : at - tabStops_.begin();
    i = ((next ? i + 1 : i - 1) % count + count) % count;
    QWidget* target = tabStops_[static_cast<std::size_t>(i)];
    if (target == optSlot->button(0)) target = optSlot->checkedButton();
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

ValueSet Main::showableValuesOf(const SaveSlot& record) const {
    const ValueSet v = ShownValues(record);
    if (const auto bad = FirstUnshowable(record)) {
        const layout::Control& c = layout::Controls[layout::ValueRows[*bad]];
        throw SlotDisplayError(std::string(c.name) + " cannot show " + std::to_string(v[*bad]), *bad, v[*bad]);
    }
    return v;
}

void Main::showValues(const ValueSet& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
        VisitValueControl(controls_, i, [&](auto* control, const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, CountField>)
                control->setTextFromCode(QString::number(v[i]));
            else if constexpr (std::is_same_v<Field, ListField> || std::is_same_v<Field, BrightnessBits>)
                control->selectPosition(v[i]);
            else
                control->setValue(v[i]);
        });
}

ValueSet Main::windowValues() const {
    ValueSet v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        VisitValueControl(controls_, i, [&](auto* control, const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, CountField>)
                v[i] = CountFromText(control->text().toStdString());
            else if constexpr (std::is_same_v<Field, ListField> || std::is_same_v<Field, BrightnessBits>)
                v[i] = control->position();
            else
                v[i] = control->value();
        });
    return v;
}

void Main::storeInto(SaveSlot& record, int n) const { StoreValues(record, n, windowValues()); }

void Main::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& reason) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    if (!reason.isEmpty()) {
        box.setInformativeText(reason);
        // A screen reader reads the reason with the message, not only the title.
        box.setAccessibleDescription(text + QLatin1Char('\n') + reason);
        // The box takes the width of its short message; the reason gets room
        // for a line of its own, so that it does not wrap after every word.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            const QFontMetrics metrics = box.fontMetrics();
            const int room = std::min(metrics.horizontalAdvance(reason), 40 * metrics.averageCharWidth());
            grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
    }
    box.exec();
}

bool Main::confirmWriteInto(const QString& path, const ui::Text& asked) {
    const QString question = Translated(asked).arg(path);
    QMessageBox box(QMessageBox::Warning, QStringLiteral(VELMORANDIX_APP_NAME), question, QMessageBox::NoButton, this);
    box.setObjectName(Text(asked.key));
    box.setAccessibleDescription(question);
    QPushButton* write = box.addButton(Translated(ui::TextOf("writeButton")), QMessageBox::AcceptRole);
    write->setObjectName(QStringLiteral("writeButton"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter and Escape both keep the file as it is.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == write;
}

void Main::ShowSlot(int n) { showValues(showableValuesOf(vars_.Slots(n))); }

void Main::StoreSlot(int n) { storeInto(vars_.Slots(n), n); }

void Main::ResetToFirstSlot() {
    vars_.CurrentSlot = 1;
    optSlot->button(0)->setChecked(true); // raises no click, so nothing is stored
    ShowSlot(1);
}

void Main::SelectSlot(int index) {
    StoreSlot(vars_.CurrentSlot);
    const int n = index + 1;
    try {
        ShowSlot(n);
    } catch (const SlotDisplayError&) {
        // Stay on the slot just stored rather than show the other in part.
        optSlot->button(vars_.CurrentSlot - 1)->setChecked(true);
        showMessage(QMessageBox::Warning, QStringLiteral(VELMORANDIX_APP_NAME),
                    Translated(ui::TextOf("slotCannotBeShown")).arg(n));
        return;
    }
    vars_.CurrentSlot = static_cast<std::int16_t>(n);
}

void Main::NormalizeCount(CountBox* box) {
    box->setTextFromCode(QString::fromStdString(NormalizeCountText(box->text().toStdString())));
}

void Main::LoadCommand() {
    const QString path = txt_FileName->text();
    // The one message of Load, with the reason under it.
    const auto failed = [this](const QString& reason) {
        // The line said what an earlier command did, maybe to another file.
        lblStatus->clear();
        showMessage(QMessageBox::NoIcon, QStringLiteral(VELMORANDIX_APP_NAME), Translated(ui::TextOf("errorInFileName")),
                    reason);
    };
    // The system's reason would follow no name.
    if (path.isEmpty()) {
        failed(Translated(ui::TextOf("fileNameEmpty")));
        return;
    }
    try {
        // All or nothing: the table and the window change only when the
        // whole file has been read and its slot 1 can be shown.
        SlotTable read;
        const FoundSave found = ReadSaveFile(PathFromText(path), read, &ZlibCodec());
        const SavePlace& place = found.place;
        // A picture, a ROM or an archive says what it is, before a slot
        // reason that its first bytes would give.
        if (place.foreign != ForeignFile::None) {
            failed(Translated(ui::ForeignTextOf(place.foreign)).arg(NameOf(path)));
            return;
        }
        // A cheat device's file cut short before its save holds none of it,
        // and a file whose refusal stops the read holds none to show.
        if (EndsBeforeSave(found)) {
            failed(Translated(ui::TextOf("endsBeforeSave")).arg(NameOf(path), QString::number(found.length)));
            return;
        }
        if (HoldsNoSave(found)) {
            failed(Translated(ui::RefusalTextOf(place.layout, place.refusal)));
            return;
        }
        showableValuesOf(read(1));
        vars_.Slots = read;
        vars_.Order = place.order; // Save writes the save back as it came
        unreadFile_.clear();
        if (found.exists)
            source_ = Source{PathFromText(path), found.bytes};
        else
            source_.reset(); // a file made after this Load holds none of the slots shown
        ResetToFirstSlot();
        if (!found.exists)
            lblStatus->say(path, [](const QString& name) { return Translated(ui::TextOf("statusNoFileYet")).arg(name); });
        else
            lblStatus->say(path, [&](const QString& name) { return LoadedStatus(name, read, place.layout, place.order); });
    } catch (const SaveFileError& e) {
        failed(PathAndReason(QString::fromStdString(e.pathText()), QString::fromStdString(e.reason())));
    } catch (const SlotDisplayError& e) {
        unreadFile_ = path;
        failed(Translated(ui::CannotShowTextOf(e.row)).arg(1).arg(e.value));
    }
}

void Main::SaveCommand() {
    const QString path = txt_FileName->text();
    if (path.isEmpty()) {
        saveFailed(Translated(ui::TextOf("fileNameEmpty")));
        return;
    }
    // A file that Load could not show (a picture, whose first byte looks
    // like a game's) would be written over with the slots of another file.
    if (!unreadFile_.isEmpty() && path == unreadFile_) {
        saveFailed(PathAndReason(path, Translated(ui::TextOf("notLoadedNotWritten"))));
        return;
    }
    const std::filesystem::path file = PathFromText(path);
    // Asked first, and kept unless the user says to write: a file that holds
    // no save, typed by a slip (a game's ROM for its save), and a file whose
    // saved games are not the slots shown (never loaded, or written by the
    // emulator since the Load).
    const Image* loaded = source_ && SameFile(source_->path, file) ? &source_->bytes : nullptr;
    switch (AsksBeforeSaving(file, loaded, &ZlibCodec())) {
    case SaveQuestion::None: break;
    case SaveQuestion::NoGame:
        if (!confirmWriteInto(path, ui::TextOf("noGameQuestion"))) return;
        break;
    case SaveQuestion::OtherGames:
        if (!confirmWriteInto(path, ui::TextOf("otherGamesQuestion"))) return;
        break;
    }
    // The window goes into a copy of the table that replaces it once the
    // file is written, so a failed save changes nothing.
    SlotTable next = vars_.Slots;
    storeInto(next(vars_.CurrentSlot), vars_.CurrentSlot);
    try {
        const SavePlace written = WriteSaveFile(file, next, vars_.Order, &ZlibCodec());
        vars_.Slots = next;
        // The file now holds the slots shown: the next Save asks nothing.
        source_ = Source{file, SaveImage(next, vars_.Order)};
        // A save state says what loading it in the emulator does.
        const QString saved = TranslatedKey(ui::SavedKey(written.layout));
        lblStatus->say(path, [&saved](const QString& name) { return saved.arg(name); });
    } catch (const SaveFileError& e) {
        // A file that the library will not write gets the table's words for
        // why; any other failure the system's reason.
        const QString reason =
            e.code().category() == WriteRefusalCategory()
                ? Translated(ui::RefusalTextOf(e.layout(), static_cast<WriteRefusal>(e.code().value()), e.foreign()))
                : QString::fromStdString(e.reason());
        // A picture, a ROM or an archive: its words name the file, and stand alone.
        if (e.foreign() != ForeignFile::None)
            saveFailed(reason.arg(NameOf(path)));
        else
            saveFailed(PathAndReason(QString::fromStdString(e.pathText()), reason));
    }
}

void Main::saveFailed(const QString& why) {
    // Nothing was saved: no earlier "Saved into" stays.
    lblStatus->clear();
    showMessage(QMessageBox::Critical, QStringLiteral(VELMORANDIX_APP_NAME),
                Translated(ui::TextOf("errorSavingFile")) + QLatin1Char('\n') + why);
}

void Main::SaveShortcut() {
    // The count box being edited takes the text of its number first, as it
    // does when a click on Save takes the focus from it.
    if (auto* box = qobject_cast<CountBox*>(focusWidget())) NormalizeCount(box);
    SaveCommand();
}

// Every name ending of the table of layouts, once each, as a name filter's
// patterns: "*.sav *.srm *.4gs ...".
static QString LayoutPatterns() {
    QStringList patterns;
    for (const LayoutEntry& e : FileLayouts)
        for (std::string_view ending : e.endings) {
            const QString pattern = u'*' + QString::fromUtf8(ending.data(), static_cast<qsizetype>(ending.size()));
            if (!patterns.contains(pattern)) patterns << pattern;
        }
    return patterns.join(u' ');
}

void Main::BrowseCommand() {
    const QString allFiles = Translated(ui::TextOf("allFilesFilter"));
    const QString saveFiles = Translated(ui::TextOf("saveFilesFilter"));
    const QString layoutFiles = Translated(ui::TextOf("layoutFilesFilter")).arg(LayoutPatterns());
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Common_Dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QFileDialog::Options options = QFileDialog::DontConfirmOverwrite;
#ifndef _WIN32
    options |= QFileDialog::DontUseNativeDialog; // so that "All Files" lists every file, below
#endif
    dialog.setOptions(options);
    dialog.setNameFilters({allFiles, saveFiles, layoutFiles});
    dialog.selectNameFilter(saveFiles);
#ifdef _WIN32
    dialog.setDirectory(QStringLiteral("C:\\"));
#else
    dialog.setDirectory(QDir::homePath());
    // "*.*" lists every file on Windows; here it would skip names without a
    // dot, and on switching filters Qt would turn a typed name's extension
    // into ".*". So the all-files entry matches everything and keeps the name;
    // the layouts' entry keeps it too, where Qt would give it the first
    // pattern's ending (a state's name would become a .sav's).
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (types && name && model) {
        auto typed = std::make_shared<QString>();
        connect(types, &QComboBox::currentIndexChanged, &dialog, [name, typed] { *typed = name->text(); });
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [name, model, typed, allFiles, layoutFiles](const QString& filter) {
                    if (filter == allFiles) model->setNameFilters({QStringLiteral("*")});
                    if (filter == allFiles || filter == layoutFiles) name->setText(*typed);
                });
    }
#endif
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return;
    txt_FileName->setText(QDir::toNativeSeparators(chosen.first()));
}

// The author that the About box names is the one the library signs a save with.
static_assert(Signature.ends_with(" " VELMORANDIX_AUTHOR), "cmake/identity.cmake and the signature name the author alike");

void Main::AboutCommand() {
    const QString text = QStringLiteral(VELMORANDIX_APP_NAME ". \n") + Translated(ui::TextOf("byAuthor")).arg(QStringLiteral(VELMORANDIX_AUTHOR)) +
                         QStringLiteral("\n" VELMORANDIX_WEB_ADDRESS);
    showMessage(QMessageBox::Information, Translated(ui::TextOf("aboutTitle")), text);
}

void Main::OpenFile(const QString& path) {
    txt_FileName->setText(path);
    LoadCommand();
}

void Main::OpenFileLater(const QString& path) {
    QMetaObject::invokeMethod(this, [this, path] { OpenFile(path); }, Qt::QueuedConnection);
}

void Main::dragEnterEvent(QDragEnterEvent* event) { TakeFileDrag(*event); }

void Main::dragMoveEvent(QDragMoveEvent* event) { TakeFileDrag(*event); }

void Main::dropEvent(QDropEvent* event) {
    if (const auto path = TakeFileDrag(*event)) OpenFileLater(*path);
}

bool Main::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData() && drag->mimeData()->hasUrls()) {
            if (type == QEvent::Drop)
                dropEvent(drag);
            else
                TakeFileDrag(*drag);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Main::ExitCommand() {
    // Nothing is stored or written on the way out.
    close();
    QCoreApplication::quit();
}

} // namespace vmx
