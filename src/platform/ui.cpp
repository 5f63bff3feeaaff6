/*
 * Helpers that the program's windows share: the application font, SVG pictures drawn for
 * high-density screens, a label that reports clicks, and several behaviours attached to existing
 * widgets. Each behaviour is a small QObject parented to a widget, so Qt deletes it with that
 * widget. It works through an event filter or a signal connection, so callers create it and need
 * not keep it. Key commands are gathered per window in one object that is found again by its
 * object name, so repeated calls add to the same table.
 */
#include "platform/ui.h"

#include "platform/fonts.h"
#include "platform/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

namespace tarvola {

void useBundledFonts(const QString& programFolder) {
    fonts::loadBundled(programFolder);
    // Without a class name the font replaces every class's own, the theme's included.
    QApplication::setFont(QGuiApplication::font());
}

// Draws at twice the requested size and then marks the pixmap with a device pixel ratio of 2, so
// Qt shows it at the logical size: a 40x40 request gives an 80x80 bitmap laid out as 40x40.
QPixmap svgPixmap(const QString& resource, QSize size) {
    QSvgRenderer renderer(resource);
    const qreal ratio = 2.0;
    QPixmap pixmap(size * ratio);
    // A new QPixmap has undefined content, so it is cleared first; without this the SVG's empty
    // areas would show leftover pixels instead of transparency.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The painter is ended before the ratio is changed and the pixmap is returned, so no active
    // painter is left on it.
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Only the left button changes the pressed look; the base handler still runs so QLabel's own mouse
// handling keeps working.
void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit pressedChanged(true);
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit pressedChanged(false);
        // The click is emitted only when the release lands inside the label. Pressing and then
        // dragging off cancels the click, while pressedChanged(false) above still resets the look.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

namespace {

// Moves the focus on Enter through a fixed list of widgets. The list is held as QPointer, so a
// widget deleted later reads as null and is skipped.
class EnterOrder final : public QObject {
public:
    EnterOrder(const QList<QWidget*>& order, QObject* parent)
        : QObject(parent)
        , m_order(order.begin(), order.end()) {
        for (QWidget* w : order)
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // A watched object that is not in the list lets the key through untouched.
        const qsizetype at = indexOf(watched);
        if (at < 0)
            return false;
        // Tries every other widget once, wrapping with the modulo and ending at the watched one
        // itself. With three widgets and Enter in the third, it tries the first, then the second,
        // then the third. The key is consumed even when none qualifies.
        for (qsizetype step = 1; step <= m_order.size(); ++step) {
            QWidget* next = m_order[(at + step) % m_order.size()];
            // isVisibleTo(window) skips widgets that are hidden themselves or sit in a hidden
            // container, even before the window is shown.
            if (next && next->isEnabled() && next->isVisibleTo(next->window())) {
                // TabFocusReason makes a QLineEdit select its whole text on entry, as with Tab.
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }

private:
    qsizetype indexOf(QObject* o) const {
        for (qsizetype i = 0; i < m_order.size(); ++i) {
            if (m_order[i] == o)
                return i;
        }
        return -1;
    }

    QList<QPointer<QWidget>> m_order;
};

// Shows, hides and moves the frame as the edit gains focus, loses it, moves or resizes. It is
// parented to the edit, so the raw edit pointer stays valid for its whole life.
class FocusFrame final : public QObject {
public:
    FocusFrame(QWidget* edit, QFrame* frame)
        : QObject(edit)
        , m_edit(edit)
        , m_frame(frame) {
        edit->installEventFilter(this);
    }

protected:
    // Always returns false, so the edit still receives every event it watches.
    bool eventFilter(QObject*, QEvent* event) override {
        // While a window is torn down the frame may go before its edit loses the focus.
        if (!m_frame)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            place();
            m_frame->show();
            break;
        case QEvent::FocusOut:
            m_frame->hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place() {
        // The edit's geometry is in its parent's coordinates, which fits because the frame shares
        // that parent. Growing it by 3 on each side and stacking it under the edit leaves only a
        // 3-pixel border showing.
        m_frame->setGeometry(m_edit->geometry().adjusted(-3, -3, 3, 3));
        m_frame->stackUnder(m_edit);
    }

    QWidget* m_edit;
    QPointer<QFrame> m_frame;
};

class UpperCaser final : public QObject {
public:
    explicit UpperCaser(QLineEdit* edit)
        : QObject(edit)
        , m_edit(edit) {
        // textEdited fires only for user edits, not for setText, so the setText in apply does not
        // call apply again.
        connect(edit, &QLineEdit::textEdited, this, &UpperCaser::apply);
    }

private:
    void apply(const QString& text) {
        const QString upper = upperAZ(text);
        // Returning when nothing changed avoids resetting the text, and with it the selection, on
        // every keystroke.
        if (upper == text)
            return;
        // setText puts the cursor at the end, so the index is saved and restored to keep the caret
        // where the user was typing.
        const int cursor = m_edit->cursorPosition();
        m_edit->setText(upper);
        m_edit->setCursorPosition(cursor);
    }

    QLineEdit* m_edit;
};

} // namespace

void installEnterOrder(const QList<QWidget*>& order) {
    if (order.isEmpty())
        return;
    // The filter object is parented to the first widget and lives as long as it does; an empty
    // list installs nothing.
    new EnterOrder(order, order.front());
}

void placeAfter(QWidget* beside, QWidget* item) {
    // Every box layout under beside's parent is searched, nested ones included, and the first one
    // that holds beside takes the item. Without a parent nothing happens.
    QWidget* window = beside->parentWidget();
    const QList<QBoxLayout*> layouts =
        window ? window->findChildren<QBoxLayout*>() : QList<QBoxLayout*>();
    for (QBoxLayout* layout : layouts) {
        const int at = layout->indexOf(beside);
        if (at >= 0) {
            layout->insertWidget(at + 1, item);
            return;
        }
    }
}

QFrame* attachFocusFrame(QWidget* edit, const QString& name) {
    // The frame shares the edit's parent, which FocusFrame::place relies on. It starts hidden and
    // first appears on the edit's FocusIn.
    auto* frame = named(new QFrame(edit->parentWidget()), name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setStyleSheet(QStringLiteral("background-color: #f0a020; border-radius: 3px;"));
    frame->hide();
    new FocusFrame(edit, frame);
    return frame;
}

void makeUpperCase(QLineEdit* edit) {
    new UpperCaser(edit);
}

void makeFixedDialog(QWidget* dialog) {
    // The flags replace all earlier ones. A title hint under CustomizeWindowHint, with no button
    // hints, leaves the title bar without buttons, and the last flag asks Windows for a
    // non-resizable border.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setAccessibleName(hint);
    widget->setAccessibleDescription(hint);
}

namespace {

// The keys of one window. It watches the application's key events because the key must be
// taken from the focused control before that control reads it: a shortcut override it
// claims first, then the key press itself clicks the button.
class KeyCommands : public QObject {
public:
    // The filter is installed on the whole application, so key events of every window pass through
    // it, and the window check in eventFilter narrows them. Because it is parented to the window,
    // it is deleted with that window.
    explicit KeyCommands(QWidget* window)
        : QObject(window)
        , m_window(window) {
        // addKeyCommand finds the existing table again by this name.
        setObjectName(QStringLiteral("keyCommands"));
        qApp->installEventFilter(this);
    }

    void add(QKeyCombination key, QAbstractButton* button) {
        // Keyed by the combined integer; adding the same key twice keeps only the later button.
        m_buttons.insert(key.toCombined(), button);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is dropped, so a key typed on the numeric keypad matches the same
        // combination registered without it.
        const QKeyCombination combination(key->modifiers() & ~Qt::KeypadModifier,
                                          Qt::Key(key->key()));
        QPointer<QAbstractButton> button = m_buttons.value(combination.toCombined());
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        // Accepting the ShortcutOverride tells Qt the key is wanted as a key press, so no
        // application shortcut fires. The KeyPress that follows is caught here too: it clicks the
        // button and, by returning true, never reaches the focused control.
        event->accept();
        if (type == QEvent::KeyPress)
            button->click();
        return true;
    }

private:
    QWidget* m_window;
    QHash<int, QPointer<QAbstractButton>> m_buttons;
};

} // namespace

void addKeyCommand(QWidget* window, QKeyCombination key, const QString& keyName,
                   QAbstractButton* button) {
    // Only a direct child of the window with that object name is reused, so each window keeps one
    // table.
    auto* keys =
        window->findChild<KeyCommands*>(QStringLiteral("keyCommands"), Qt::FindDirectChildrenOnly);
    if (!keys)
        keys = new KeyCommands(window);
    keys->add(key, button);
    // The hint is the tooltip, or the button's text when there is no tooltip: a button "Salva"
    // with key name "Ctrl+S" gets the tooltip "Salva (Ctrl+S)".
    const QString hint = button->toolTip().isEmpty() ? button->text() : button->toolTip();
    button->setToolTip(QStringLiteral("%1 (%2)").arg(hint, keyName));
    if (button->accessibleName().isEmpty())
        button->setAccessibleName(hint);
    button->setAccessibleDescription(QStringLiteral("Scorciatoia da tastiera: %1").arg(keyName));
}

} // namespace tarvola
