#include "main_window.h"

#include <algorithm>
#include <memory>

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "application.h"
#include "controls.h"
#include "count.h"
#include "number_text.h"
#include "save_file.h"
#include "version.h"
#include "window_font.h"

namespace vmx {

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

int Pixels(int twips) { return twips / layout::TwipsPerPixel; }

std::span<const std::string_view> EntriesOf(std::string_view list) {
    for (const auto& l : layout::Lists)
        if (l.list == list) return l.entries;
    return {};
}

// The box's text as a path: UTF-8 bytes here, UTF-16 on Windows.
std::filesystem::path PathFromText(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

const QString FileDialogAllFiles = QStringLiteral("All Files(*.*)");
const QString FileDialogSaveFiles = QStringLiteral("GBA Save Files(*.sav)");

} // namespace

Main::Main(Vars& vars, QWidget* parent) : QWidget(parent), vars_(vars) {
    createControls();
    connectControls();
    layOutControls();
    // The window's Load event: start on slot 1.
    ResetToFirstSlot();
}

void Main::createControls() {
    setFont(WindowFont(layout::Font::Default));
    controls_.reserve(layout::Controls.size());
    optSlot = new QButtonGroup(this);
    optSlot->setObjectName(QStringLiteral("optSlot"));

    for (const auto& c : layout::Controls) {
        QWidget* parent = c.in.empty() ? this : control(c.in);
        const QString caption = Text(c.caption);
        QWidget* w = nullptr;
        switch (c.kind) {
        case layout::Kind::TextBox:
            w = new QLineEdit(caption, parent);
            break;
        case layout::Kind::CountBox: {
            auto* box = new CountBox(parent);
            box->setTextFromCode(caption);
            w = box;
            break;
        }
        case layout::Kind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setTextFormat(Qt::PlainText);
            w = label;
            break;
        }
        case layout::Kind::Button:
            w = new CommandButton(caption, parent);
            break;
        case layout::Kind::OptionButton: {
            auto* option = new QRadioButton(caption, parent);
            optSlot->addButton(option, optSlot->buttons().size());
            w = option;
            break;
        }
        case layout::Kind::DropDownList: {
            auto* list = new DropDownList(parent);
            for (std::string_view entry : EntriesOf(c.name)) list->addItem(Text(entry));
            list->setCurrentIndex(-1);
            w = list;
            break;
        }
        case layout::Kind::Frame:
            w = new QGroupBox(caption, parent);
            break;
        case layout::Kind::CheckBox:
            w = new CheckBox(caption, parent);
            break;
        }
        w->setObjectName(Text(c.name));
        if (c.font != layout::Font::Default) w->setFont(WindowFont(c.font));
        if (c.kind != layout::Kind::Label && c.kind != layout::Kind::Frame) {
            w->setFocusPolicy(Qt::StrongFocus); // a click moves the focus on every platform
            if (!caption.isEmpty() && c.kind != layout::Kind::TextBox && c.kind != layout::Kind::CountBox)
                w->setAccessibleName(caption);
        }
        controls_.push_back(w);
    }
    optSlot->button(0)->setChecked(true);

    for (const auto& l : layout::Labels) {
        auto* label = static_cast<QLabel*>(control(l.label));
        QWidget* named = control(l.control);
        label->setBuddy(named);
        named->setAccessibleName(label->text());
    }

    for (std::size_t i = 0; i < ValueControls.size(); ++i) values_[i] = control(ValueControls[i].name);

    txt_FileName = static_cast<QLineEdit*>(control("txt_FileName"));
    cmdBrowse = static_cast<QPushButton*>(control("cmdBrowse"));
    cmdLoad = static_cast<QPushButton*>(control("cmdLoad"));
    cmdSave = static_cast<QPushButton*>(control("cmdSave"));
    cmdExit = static_cast<QPushButton*>(control("cmdExit"));
    cmdAbout = static_cast<QPushButton*>(control("cmdAbout"));
    cmdBrowse->setAccessibleDescription(tr("Choose the save file"));
}

void Main::connectControls() {
    connect(optSlot, &QButtonGroup::idClicked, this, &Main::SelectSlot);
    connect(cmdLoad, &QPushButton::clicked, this, &Main::LoadCommand);
    connect(cmdSave, &QPushButton::clicked, this, &Main::SaveCommand);
    connect(cmdBrowse, &QPushButton::clicked, this, &Main::BrowseCommand);
    connect(cmdAbout, &QPushButton::clicked, this, &Main::AboutCommand);
    connect(cmdExit, &QPushButton::clicked, this, &Main::ExitCommand);
    for (QWidget* w : controls_)
        if (auto* box = qobject_cast<CountBox*>(w)) connect(box, &CountBox::lostFocus, this, &Main::NormalizeCount);
}

void Main::layOutControls() {
    setWindowTitle(QStringLiteral(VELMORANDIX_APP_NAME));
    setWindowIcon(WindowIcon());
    // A fixed single border: a close box, but no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Pixels(layout::ClientWidth), Pixels(layout::ClientHeight));

    for (std::size_t i = 0; i < layout::Controls.size(); ++i) {
        const auto& c = layout::Controls[i];
        controls_[i]->setGeometry(Pixels(c.left), Pixels(c.top), Pixels(c.width), Pixels(c.height));
        if (controls_[i]->focusPolicy() == Qt::NoFocus) continue;
        // The option buttons are one stop, entered at the selected button.
        if (c.kind == layout::Kind::OptionButton && c.name != "optSlot0") continue;
        tabStops_.push_back(controls_[i]);
    }
    for (std::size_t i = 1; i < tabStops_.size(); ++i) setTabOrder(tabStops_[i - 1], tabStops_[i]);
    txt_FileName->setFocus(Qt::OtherFocusReason);
}

QWidget* Main::control(std::string_view name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (layout::Controls[i].name == name) return controls_[i];
    throw std::logic_error("no control " + std::string(name));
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

Main::Values Main::valuesOf(const SaveSlot& record) const {
    Values v{};
    if (!record.holdsGame()) {
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = ValueControls[i].defaultValue;
        return v;
    }
    const Options options = DecodeOptions(record.options);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const ValueControl& c = ValueControls[i];
        switch (c.kind) {
        case ValueKind::Count:
            v[i] = WordToCount((record.*c.count).word());
            break;
        case ValueKind::List:
            v[i] = record.*c.byte;
            if (v[i] >= static_cast<DropDownList*>(values_[i])->count())
                throw SlotDisplayError(std::string(c.name) + " has no entry " + std::to_string(v[i]));
            break;
        case ValueKind::WeaponFlag:
            v[i] = record.*c.byte;
            if (v[i] > 2) throw SlotDisplayError(std::string(c.name) + " has no state " + std::to_string(v[i]));
            break;
        case ValueKind::OptionFlag:
            v[i] = options.flags[static_cast<std::size_t>(c.bit)];
            break;
        case ValueKind::Brightness:
            v[i] = options.brightness;
            break;
        }
    }
    return v;
}

void Main::showValues(const Values& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        switch (ValueControls[i].kind) {
        case ValueKind::Count:
            static_cast<CountBox*>(values_[i])->setTextFromCode(QString::number(v[i]));
            break;
        case ValueKind::List:
        case ValueKind::Brightness:
            static_cast<DropDownList*>(values_[i])->selectPosition(v[i]);
            break;
        case ValueKind::WeaponFlag:
        case ValueKind::OptionFlag:
            static_cast<CheckBox*>(values_[i])->setValue(v[i]);
            break;
        }
    }
}

void Main::storeInto(SaveSlot& record, int n) const {
    WriteConstants(record, n); // before any control is read
    Options options;
    for (std::size_t i = 0; i < ValueControls.size(); ++i) {
        const ValueControl& c = ValueControls[i];
        switch (c.kind) {
        case ValueKind::Count:
            (record.*c.count).setWord(CountToWord(CountFromText(static_cast<CountBox*>(values_[i])->text())));
            break;
        case ValueKind::List:
            record.*c.byte = static_cast<std::uint8_t>(static_cast<DropDownList*>(values_[i])->position());
            break;
        case ValueKind::WeaponFlag:
            record.*c.byte = static_cast<std::uint8_t>(static_cast<CheckBox*>(values_[i])->value());
            break;
        case ValueKind::OptionFlag:
            options.flags[static_cast<std::size_t>(c.bit)] = static_cast<CheckBox*>(values_[i])->value();
            break;
        case ValueKind::Brightness:
            options.brightness = static_cast<DropDownList*>(values_[i])->position();
            break;
        }
    }
    record.options = EncodeOptions(options);
}

void Main::ShowSlot(int n) { showValues(valuesOf(vars_.Slots(n))); }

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
        QMessageBox box(QMessageBox::Warning, QStringLiteral(VELMORANDIX_APP_NAME),
                        tr("Slot %1 holds values that cannot be shown.").arg(n), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    vars_.CurrentSlot = static_cast<std::int16_t>(n);
}

void Main::NormalizeCount(QLineEdit* box) {
    const QString text = NormalizeCountText(box->text());
    if (auto* count = qobject_cast<CountBox*>(box))
        count->setTextFromCode(text);
    else
        box->setText(text);
}

void Main::LoadCommand() {
    const QString path = txt_FileName->text();
    try {
        // All or nothing: the table and the window change only when the
        // whole file has been read and its slot 1 can be shown.
        SlotTable read;
        ReadSaveFile(PathFromText(path), read);
        valuesOf(read(1));
        vars_.Slots = read;
        ResetToFirstSlot();
    } catch (const std::exception&) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral(VELMORANDIX_APP_NAME), tr("Error in file name"),
                        QMessageBox::Ok, this);
        box.exec();
    }
}

void Main::SaveCommand() {
    const QString path = txt_FileName->text();
    // The window goes into a copy of the table that replaces it once the
    // file is written, so a failed save changes nothing.
    SlotTable next = vars_.Slots;
    storeInto(next(vars_.CurrentSlot), vars_.CurrentSlot);
    QString failure;
    try {
        WriteSaveFile(PathFromText(path), next);
        vars_.Slots = next;
        return;
    } catch (const SaveFileError& e) {
        failure = QString::fromStdString(e.pathText()) + QStringLiteral(": ") + QString::fromStdString(e.reason());
    } catch (const std::exception& e) {
        failure = path + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral(VELMORANDIX_APP_NAME),
                    tr("Error saving file") + QLatin1Char('\n') + failure, QMessageBox::Ok, this);
    box.exec();
}

void Main::BrowseCommand() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Common_Dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QFileDialog::Options options = QFileDialog::DontConfirmOverwrite;
#ifndef _WIN32
    options |= QFileDialog::DontUseNativeDialog; // so that "All Files" lists every file, below
#endif
    dialog.setOptions(options);
    dialog.setNameFilters({FileDialogAllFiles, FileDialogSaveFiles});
    dialog.selectNameFilter(FileDialogSaveFiles);
#ifdef _WIN32
    dialog.setDirectory(QStringLiteral("C:\\"));
#else
    dialog.setDirectory(QDir::homePath());
    // "*.*" lists every file on Windows; here it would skip names without a
    // dot, and on switching filters Qt would turn a typed name's extension
    // into ".*". So the all-files entry matches everything and keeps the name.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (types && name && model) {
        auto typed = std::make_shared<QString>();
        connect(types, &QComboBox::currentIndexChanged, &dialog, [name, typed] { *typed = name->text(); });
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [name, model, typed](const QString& filter) {
            if (filter != FileDialogAllFiles) return;
            model->setNameFilters({QStringLiteral("*")});
            name->setText(*typed);
        });
    }
#endif
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return;
    txt_FileName->setText(QDir::toNativeSeparators(chosen.first()));
}

void Main::AboutCommand() {
    const QString text = QStringLiteral(VELMORANDIX_APP_NAME ". \nBy Orbelandrimuskov.\n" VELMORANDIX_WEB_ADDRESS);
    QMessageBox box(QMessageBox::Information, tr("About"), text, QMessageBox::Ok, this);
    box.exec();
}

void Main::ExitCommand() {
    // Nothing is stored or written on the way out.
    close();
    QCoreApplication::quit();
}

} // namespace vmx
