// Helpers for driving the real window with real events.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include "controls.h"
#include "main_window.h"
#include "records.h"
#include "save_file.h"
#include "temp_dir.h"

namespace vmx::gui {

using testing::Bytes;
using testing::BytesOf;
using testing::DefaultRecord;
using testing::FileWith;
using testing::RecordInFile;
using testing::SampleRecord;

// In the folder the program starts from, as a name without a folder is read;
// back in the one before at the end of the scope.
struct InFolder {
    const std::filesystem::path back = std::filesystem::current_path();
    explicit InFolder(const std::filesystem::path& p) { std::filesystem::current_path(p); }
    ~InFolder() { std::filesystem::current_path(back); }
};

// Types the text key by key; characters beyond Latin-1 arrive as a key
// event with that text, as an input method would send them.
inline void TypeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <typename T = QWidget>
T* Find(const QWidget& window, const char* name) {
    T* w = window.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no widget named %s", name);
    return w;
}

// The text a control shows: a label's, a button's, a frame's title, a box's.
inline QString ShownText(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(w)) return frame->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    return {};
}

// Text is readable when its glyphs fit the room the style leaves for them.
// Returns what does not fit, or nothing.
inline QString CaptionOverflow(QWidget* w) {
    const QString caption = ShownText(w);
    const QFontMetrics fm(w->font());
    QRect room = w->rect();
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(w);
        opt.text = caption;
        const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
        room = w->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, w);
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        // The title's own rectangle grows with the text; the frame's contents are the limit.
        QStyleOptionGroupBox opt;
        opt.initFrom(frame);
        opt.text = caption;
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = w->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, w);
        room = QRect(title.left(), title.top(), w->contentsRect().right() - title.left(), title.height());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        // The label is drawn into the button's contents, inside its frame.
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = caption;
        if (button->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        room = w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        room = edit->rect().adjusted(4, 0, -4, 0);
    }
    const int width = fm.horizontalAdvance(caption);
    if (qEnvironmentVariableIsSet("VMX_SHOW_ROOM"))
        qInfo("%s: \"%s\" %d of %d wide, %d of %d high", qPrintable(w->objectName()), qPrintable(caption), width,
              room.width(), fm.height(), room.height());
    if (width > room.width())
        return QString("%1: \"%2\" is %3 px wide, room %4").arg(w->objectName(), caption).arg(width).arg(room.width());
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        // A check box may reach under the next control on its row (Fists
        // and Pistol overlap by nine pixels); its text must end before that
        // control begins, at least a blank apart, as words are.
        const int gap = fm.horizontalAdvance(u' ');
        const int end = w->x() + room.left() + width + gap; // the first pixel the next control may take
        const QWidget* next = nullptr;
        for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != w && other->x() > w->x() && other->y() < w->geometry().bottom() &&
                other->geometry().bottom() > w->y() && (!next || other->x() < next->x()))
                next = other;
        if (next && end > next->x())
            return QString("%1: \"%2\" ends %3 px before %4, less than %5")
                .arg(w->objectName(), caption).arg(next->x() - (end - gap)).arg(next->objectName()).arg(gap);
    }
    if (fm.height() > room.height() + 1)
        return QString("%1: text %2 px high, room %3").arg(w->objectName()).arg(fm.height()).arg(room.height());
    return {};
}

// Every entry of a list is readable when it fits the room the closed list
// paints it in. Returns the entries that do not fit, or nothing.
inline QString EntryOverflow(const DropDownList* list) {
    const QFontMetrics fm(list->font());
    const QRect room = list->entryRect();
    QStringList cut;
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->itemText(i);
        const int width = fm.horizontalAdvance(entry);
        if (qEnvironmentVariableIsSet("VMX_SHOW_ROOM"))
            qInfo("%s: \"%s\" %d of %d wide, %d of %d high", qPrintable(list->objectName()), qPrintable(entry), width,
                  room.width(), fm.height(), room.height());
        if (width > room.width())
            cut << QString("%1: \"%2\" is %3 px wide, room %4").arg(list->objectName(), entry).arg(width).arg(room.width());
    }
    if (fm.height() > room.height() + 1)
        cut << QString("%1: text %2 px high, room %3").arg(list->objectName()).arg(fm.height()).arg(room.height());
    return cut.join("; ");
}

// A window that is shown and active, with its own state.
struct Editor {
    Vars vars;
    Main window{vars};

    Editor() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) qWarning("window did not become active");
    }

    template <typename T = QWidget>
    T* operator[](const char* name) const { return Find<T>(window, name); }

    QString text(const char* name) const { return Find<QLineEdit>(window, name)->text(); }
    int position(const char* name) const { return Find<QComboBox>(window, name)->currentIndex(); }
    Qt::CheckState check(const char* name) const {
        return Find<QCheckBox>(window, name)->checkState();
    }

    void click(const char* name) const { QTest::mouseClick(Find(window, name), Qt::LeftButton); }
    // Clicks into a box, replaces its text by typing.
    void type(const char* name, const QString& text) const {
        auto* box = Find<QLineEdit>(window, name);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        TypeText(box, text);
    }
    void setFileName(const std::filesystem::path& p) const {
        auto* box = Find<QLineEdit>(window, "txt_FileName");
        box->setText(QString::fromStdString(p.string()));
    }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

// Everything the window shows, to tell that a command changed nothing: each
// named box's text, each list's position, each check box's and each option
// button's state.
inline QStringList Shown(const Editor& e) {
    QStringList out;
    for (QWidget* w : e.window.findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->objectName().isEmpty())
            out << edit->objectName() + "=" + edit->text();
        else if (auto* list = qobject_cast<QComboBox*>(w))
            out << list->objectName() + "=" + QString::number(list->currentIndex());
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            out << button->objectName() + "=" + QString::number(qobject_cast<QCheckBox*>(w)
                       ? int(static_cast<QCheckBox*>(w)->checkState()) : int(button->isChecked()));
    }
    return out;
}

// What a modal message box showed before the watcher answered it.
struct Box {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString informative; // the reason under the text
    QString accessible;  // the box's accessible description
    QStringList buttons; // their texts, in the box's order
    QString defaultButton;
    int reasonWidth = 0; // the width the reason is laid out in, in pixels
    int averageChar = 0; // the box font's average character width
};

// Answers every modal dialog that opens while it lives: message boxes are
// recorded and closed with a click on their button; other dialogs are handed
// to `dialog`, which must close them.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QDialog*)> dialog = {}) : dialog_(std::move(dialog)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    const std::vector<Box>& boxes() const { return boxes_; }
    // How to answer a message box instead of a click on its first button:
    // a key or a click on one of its buttons, as the user would.
    void answerWith(std::function<void(QMessageBox*)> answer) { answer_ = std::move(answer); }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled_) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Clicked once it is the active window, as a user would; on
            // Windows it becomes active only after it is shown.
            if (QApplication::activeWindow() != modal) return;
            handled_ = modal;
            Box shown{box->windowTitle(), box->text(), box->icon(), box->informativeText(),
                      box->accessibleDescription(), {}, box->defaultButton() ? box->defaultButton()->text() : QString()};
            for (QAbstractButton* b : box->buttons()) shown.buttons << b->text();
            if (auto* reason = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
                shown.reasonWidth = reason->width();
            shown.averageChar = box->fontMetrics().averageCharWidth();
            boxes_.push_back(shown);
            if (answer_)
                answer_(box);
            else
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        } else if (auto* d = qobject_cast<QDialog*>(modal); d && dialog_) {
            handled_ = modal;
            dialog_(d);
        }
    }
    QTimer timer_;
    QPointer<QWidget> handled_;
    std::vector<Box> boxes_;
    std::function<void(QDialog*)> dialog_;
    std::function<void(QMessageBox*)> answer_;
};

// An editor with a file of the given records loaded from a scratch folder.
struct Loaded : Editor {
    testing::TempDir dir;
    std::filesystem::path path = dir / "Doom.sav";
    Bytes file;

    explicit Loaded(const std::array<SaveSlot, 4>& records, std::size_t size = 512)
        : file(FileWith(records, size)) {
        testing::WriteAll(path, file);
        setFileName(path);
        click("cmdLoad");
    }
};

} // namespace vmx::gui
