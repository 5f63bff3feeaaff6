/*
 * Turns a QComboBox into a province entry. makeProvincePicker fills it with the province codes,
 * leaves nothing selected and attaches a ProvincePicker. The ProvincePicker is an event filter
 * owned by the combo box; it watches the box's focus events and lets every one through.
 */
#include "pazienti/provincepicker.h"

#include "archive/typingrules.h"
#include "pazienti/pazienterecord.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace tarvola {

namespace {

class ProvincePicker final : public QObject {
public:
    explicit ProvincePicker(QComboBox* picker)
        : QObject(picker)
        , m_picker(picker) {
        picker->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Taking the focus must not bring back an item chosen earlier over the text.
            const QString text = m_picker->currentText();
            // Clearing the index and putting the text back keeps what was shown on screen while
            // leaving no item chosen.
            m_picker->setCurrentIndex(-1);
            m_picker->setEditText(text);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // PopupFocusReason means the focus went to the list popup and is not really leaving,
            // so tidying waits until it does.
            if (reason != Qt::PopupFocusReason)
                tidyText(m_picker->lineEdit(), true);
        }
        return false;
    }

private:
    QComboBox* m_picker;
};

} // namespace

void makeProvincePicker(QComboBox* picker) {
    picker->setEditable(true);
    picker->setInsertPolicy(QComboBox::NoInsert);
    picker->addItems(paziente::provinceCodes());
    picker->setMaxVisibleItems(16);
    picker->lineEdit()->setMaxLength(2);
    picker->setCurrentIndex(-1);
    tidyWhileTyping(picker->lineEdit(), true);
    new ProvincePicker(picker);
}

} // namespace tarvola
