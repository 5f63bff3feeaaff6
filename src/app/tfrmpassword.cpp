/*
 * Builds the login dialog and checks the typed password against the scrambled value in the store
 * file. OK is enabled only while the trimmed text is not empty, and Enter in the edit presses it
 * then. Esci and Cambia password only emit signals for the owner to handle. A match emits loggedIn
 * without closing the dialog. A mismatch shows a message and clears the field, and a store that
 * cannot be read or decoded shows the reinstall message.
 */
#include "app/tfrmpassword.h"

#include "app/password.h"
#include "platform/inifile.h"
#include "platform/product.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvola {

namespace {

const QString wrongPassword = QStringLiteral("Attenzione: password errata.");
const QString readError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");

// Enter in the password edit acts as "OK" when there is something to check.
class EnterActsAsOk final : public QObject {
public:
    // Parented to the edit, so the filter is deleted with it and needs no owner of its own.
    EnterActsAsOk(QLineEdit* edit, QPushButton* ok)
        : QObject(edit)
        , m_ok(ok) {
        edit->installEventFilter(this);
    }

protected:
    // Return and Enter are always consumed, even while OK is disabled, so they never reach the
    // dialog's own handling.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (m_ok->isEnabled())
                    m_ok->click();
                return true;
            }
        }
        return false;
    }

private:
    QPushButton* m_ok;
};

} // namespace

TfrmPassword::TfrmPassword(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services) {
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(product::caption(QStringLiteral("Accesso")));
    makeFixedDialog(this);

    auto* picture = new QLabel(this);
    picture->setPixmap(svgPixmap(QStringLiteral(":/images/lucchetto.svg"), QSize(56, 56)));
    auto* prompt = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    m_password = named(new QLineEdit(this), QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumWidth(240);
    m_ok = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    m_ok->setEnabled(false);
    auto* quit = named(new QPushButton(QStringLiteral("Esci"), this), QStringLiteral("cmdEsci"));
    auto* change = named(new QPushButton(QStringLiteral("Cambia password"), this),
                         QStringLiteral("btnCambiaPassword"));
    // With auto-default off, no button becomes the default, and Enter reaches OK only through the
    // filter and only when OK is enabled.
    for (QPushButton* b : {m_ok, quit, change})
        b->setAutoDefault(false);
    m_memory = named(new QLabel(this), QStringLiteral("lblMemory"));
    // Hidden, and cleared again by reset.
    m_memory->hide();

    auto* fields = new QVBoxLayout;
    fields->addWidget(prompt);
    fields->addWidget(m_password);
    fields->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Not leaked: the filter belongs to the edit, which makes it its parent.
    new EnterActsAsOk(m_password, m_ok);
    connect(m_password, &QLineEdit::textChanged, this, &TfrmPassword::updateOk);
    connect(m_ok, &QPushButton::clicked, this, &TfrmPassword::checkPassword);
    connect(quit, &QPushButton::clicked, this, &TfrmPassword::exitRequested);
    connect(change, &QPushButton::clicked, this, &TfrmPassword::changePasswordRequested);
}

// Clearing the edit fires textChanged, so updateOk disables OK again.
void TfrmPassword::reset() {
    m_password->clear();
    m_memory->clear();
    m_password->setFocus();
}

void TfrmPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_password->setFocus();
}

// Escape, which QDialog routes to reject(), leaves the dialog open; the way out is the Esci
// button.
void TfrmPassword::reject() {}

void TfrmPassword::updateOk() {
    // Blanks alone never enable OK.
    m_ok->setEnabled(!trimText(m_password->text()).isEmpty());
}

void TfrmPassword::checkPassword() {
    const IniFile store(m_services.path(QString::fromLatin1(password::storeFile)));
    // A store that exists but cannot be read, or whose value is not hexadecimal, is an
    // error; a missing one reads as an empty password, which nothing typed can match.
    const auto value = store.tryRead(QString::fromLatin1(password::storeSection),
                                     QString::fromLatin1(password::storeKey));
    // decode gives nothing for a non-hexadecimal pair, which ends in the same reinstall message as
    // a read failure.
    const auto stored = value ? password::decode(*value) : std::nullopt;
    if (!stored) {
        m_services.messages().plain(this, readError);
        return;
    }
    // The typed text is put in stored form first, so "  secret " typed matches a stored "SECRET";
    // the stored value is only trimmed.
    if (trimText(*stored) == password::normalized(m_password->text())) {
        emit loggedIn();
        return;
    }
    m_services.messages().plain(this, wrongPassword);
    // Clearing also disables OK until something is typed again.
    m_password->clear();
    m_password->setFocus();
}

} // namespace tarvola
