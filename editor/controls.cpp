#include "controls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vmx {

namespace {

// A status line is its window's status bar to a screen reader, named by its words.
QAccessibleInterface* StatusLineAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String(StatusLine::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
}

} // namespace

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

// The application's style, except that a closed list's field reaches from
// inside its 1-pixel frame to the arrow: the styles keep margins of 3
// pixels and more, which cut the longer entries in the window's narrow
// lists. The style's focus mark follows the field.
class ListFieldStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || sub != SC_ComboBoxEditField || !list || list->editable || !list->frame) return r;
        // In left-to-right terms, then mirrored back.
        const QRect box = option->rect;
        const QRect arrow = visualRect(option->direction, box, QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget));
        int arrowLeft = arrow.left();
        // Fusion paints no button here, only an arrow 8 pixels wide in the
        // middle of the arrow's 19: the field may run up to a pixel short of it.
        if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
            const qreal scale = widget ? widget->logicalDpiX() / 96.0 : 1.0;
            arrowLeft = std::max(arrowLeft, arrow.center().x() - qRound(4 * scale) - 1);
        }
        const QRect ltrField = visualRect(option->direction, box, r);
        const QRect field(QPoint(box.left() + 1, ltrField.top()), QPoint(arrowLeft - 1, ltrField.bottom()));
        return visualRect(option->direction, box, field);
    }
};

// One of each for the application, freed with it.
template <typename Style>
QStyle* SharedStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new Style;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setStyle(SharedStyle<ButtonFaceStyle>());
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

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    takingStyle_ = true;
    setStyle(SharedStyle<ListFieldStyle>());
    takingStyle_ = false;
}

// QComboBox answers a change of style by building its popup (a frame and a
// list view on the model) only to give that list the style's item delegate.
// A list builds its popup with the delegate of its style anyway, the first
// time it opens; and the rest of what QComboBox redoes there is size hints
// and layout margins that nothing has asked for while the list is being
// built. So the style set in the constructor skips it, and no popup is made
// that nobody opens.
void DropDownList::changeEvent(QEvent* event) {
    if (takingStyle_ && event->type() == QEvent::StyleChange) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void DropDownList::selectPosition(int position) {
    if (position < 0 || position >= count())
        throw std::out_of_range("list position " + std::to_string(position));
    setCurrentIndex(position);
}

QRect DropDownList::entryRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
}

void DropDownList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString entry = option.currentText;
    option.currentText.clear();
    // The frame and the arrow leave the pen in the colour the entry takes
    // (highlighted text where the style fills the field when focused).
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawItemText(entryRect(), QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter),
                         option.palette, isEnabled(), entry);
}

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    static const bool factory = (QAccessible::installFactory(StatusLineAccessible), true);
    (void)factory;
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setContentsMargins(3, 1, 3, 1);
}

// The contents, less half an "x" at the start of the lines, where a framed
// QLabel begins its text.
QRect StatusLine::textRect() const {
    const int indent = fontMetrics().horizontalAdvance(u'x') / 2;
    return layoutDirection() == Qt::LeftToRight ? contentsRect().adjusted(indent, 0, 0, 0)
                                                : contentsRect().adjusted(0, 0, -indent, 0);
}

qreal StatusLine::layOut(QTextLayout& layout) const {
    QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.setFont(font());
    const int width = textRect().width();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += std::ceil(line.height()); // each line on a whole pixel
    }
    layout.endLayout();
    return height;
}

bool StatusLine::fits(const QString& text) const {
    QTextLayout layout(text);
    const QRect room = textRect();
    if (layOut(layout) > room.height()) return false;
    // A word wider than the line runs past its end.
    for (int i = 0; i < layout.lineCount(); ++i)
        if (layout.lineAt(i).naturalTextWidth() > room.width()) return false;
    return true;
}

QStringList StatusLine::shownLines() const {
    QTextLayout layout(text());
    layOut(layout);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i)
        lines << text().mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    return lines;
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QTextLayout layout(text());
    const qreal height = layOut(layout);
    const QRect room = textRect();
    // In the middle of the two lines' room, as the label aligns its text.
    const QPointF at(room.left(), room.top() + std::floor((room.height() - height) / 2));
    painter.setPen(palette().color(foregroundRole()));
    painter.setClipRect(contentsRect());
    layout.draw(&painter, at);
    painter.setClipping(false);
    drawFrame(&painter);
}

void StatusLine::say(const QString& name, const std::function<QString(const QString& name)>& words) {
    const QString whole = words(name);
    QString shown = whole;
    if (!fits(whole)) {
        // The widest middle cut of the name with which the words still fit.
        const QFontMetrics metrics = fontMetrics();
        int low = 0, high = metrics.horizontalAdvance(name);
        while (low < high) {
            const int width = (low + high + 1) / 2;
            if (fits(words(metrics.elidedText(name, Qt::ElideMiddle, width))))
                low = width;
            else
                high = width - 1;
        }
        shown = words(metrics.elidedText(name, Qt::ElideMiddle, low));
    }
    announce(whole);
    setText(shown);
    setToolTip(shown == whole ? QString() : whole);
}

void StatusLine::clear() {
    announce({});
    QLabel::clear();
    setToolTip({});
}

void StatusLine::announce(const QString& words) {
    // A new name raises the event itself; the same words again, after a
    // second Save, are news as well.
    if (accessibleName() != words) {
        setAccessibleName(words);
        return;
    }
    if (words.isEmpty()) return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace vmx
