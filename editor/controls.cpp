#include "controls.h"

#include <stdexcept>

#include <QApplication>
#include <QFocusEvent>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vmx {

// Keeps a user's edit within MaxLength characters the way a classic edit
// control does: inserted text is cut to the room left, and an insertion
// into a full box is refused. An edit is the user's when it happens while
// the box handles an event of its own (a key, a paste, a drop, an input
// method); the edit is found by comparing the new text with the last text
// the box held.
class CountBox::LengthLimit : public QValidator {
public:
    explicit LengthLimit(CountBox* box) : QValidator(box), box_(box) {}

    bool fromCode = false;
    QString lastText;

    State validate(QString& input, int& pos) const override {
        if (fromCode || box_->inputDepth_ == 0 || input.size() <= MaxLength) return Acceptable;
        const QString& old = lastText;
        qsizetype prefix = 0;
        while (prefix < old.size() && prefix < input.size() && old[prefix] == input[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < old.size() - prefix && suffix < input.size() - prefix &&
               old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        const qsizetype room = std::max<qsizetype>(0, MaxLength - (prefix + suffix));
        if (inserted.size() > room) {
            qsizetype keep = room;
            if (keep > 0 && inserted[keep - 1].isHighSurrogate()) --keep; // never split a pair
            inserted.truncate(keep);
        }
        input = old.left(prefix) + inserted + old.right(suffix);
        pos = static_cast<int>(prefix + inserted.size());
        return Acceptable;
    }

private:
    CountBox* box_;
};

CountBox::CountBox(QWidget* parent) : QLineEdit(parent), limit_(new LengthLimit(this)) {
    setValidator(limit_);
    connect(this, &QLineEdit::textChanged, limit_, [this](const QString& t) { limit_->lastText = t; });
}

void CountBox::setTextFromCode(const QString& text) {
    limit_->fromCode = true;
    setText(text);
    limit_->fromCode = false;
}

bool CountBox::event(QEvent* event) {
    ++inputDepth_;
    const bool handled = QLineEdit::event(event);
    --inputDepth_;
    return handled;
}

void CountBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window, a popup or a dialog taking the focus is no move to
    // another control; nor is focus set from code.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
        emit lostFocus(this);
        break;
    default:
        break;
    }
}

int CheckBox::value() const {
    switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

void CheckBox::setValue(int value) {
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: throw std::out_of_range("check state " + std::to_string(value));
    }
    // Tristate only while greyed, so that assistive tools see a plain box otherwise.
    setTristate(value == 2);
}

void CheckBox::nextCheckState() {
    setValue(checkState() == Qt::Checked ? 0 : 1);
}

namespace {

// The application's style, except that a button's label may use the whole
// face inside the bevel where the style's own margins leave it too little
// room: the "..." button is 17 pixels high, and the Windows style keeps 4
// pixels all round, which would hide its caption; a translated caption may
// be wider than the English one.
class ButtonFaceStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
        QRect r = QProxyStyle::subElementRect(element, option, widget);
        if (element != SE_PushButtonContents) return r;
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const QFontMetrics& fm = option->fontMetrics;
        if (r.height() + 1 < fm.height()) {
            r.setTop(option->rect.top() + 1);
            r.setBottom(option->rect.bottom() - 1);
        }
        if (button && fm.horizontalAdvance(button->text) > r.width()) {
            r.setLeft(option->rect.left() + 2);
            r.setRight(option->rect.right() - 2);
        }
        return r;
    }
};

// One for the application, freed with it.
QStyle* ButtonStyle() {
    auto* style = qApp->findChild<ButtonFaceStyle*>(QString(), Qt::FindDirectChildrenOnly);
    if (!style) {
        style = new ButtonFaceStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setStyle(ButtonStyle());
    setAutoDefault(false);
    setDefault(false);
    // The command runs after `released`: paint normally again by then, so a
    // message box that the command opens sees the button as it should look.
    connect(this, &QAbstractButton::released, this, [this] { setUpdatesEnabled(true); });
}

// As QPushButton paints, but with the label in the room that ButtonFaceStyle
// gives it: the styles place it from their own margins otherwise.
void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void CommandButton::mousePressEvent(QMouseEvent* event) {
    setUpdatesEnabled(false);
    QPushButton::mousePressEvent(event);
    setUpdatesEnabled(true);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    setUpdatesEnabled(false);
    QPushButton::mouseReleaseEvent(event);
    setUpdatesEnabled(true);
}

void DropDownList::selectPosition(int position) {
    if (position < 0 || position >= count())
        throw std::out_of_range("list position " + std::to_string(position));
    setCurrentIndex(position);
}

} // namespace vmx
