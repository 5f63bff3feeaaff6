/*
 * Edits a caller's attachment slots in a modal dialog. When shown, each slot takes the file name
 * and description from the caller's labels named lblFileNN and lblDescNN. Sfoglia copies a chosen
 * file into the attachments folder, and the slot keeps only its bare name; Apri hands the stored
 * path to the shell. Apply writes every slot back into those same caller labels, but only when the
 * hidden lblMemory tag is one of the known editor tags. openAttachments creates the window on the
 * editor, sets the tag and runs it; nothing reaches the caller unless Apply succeeds.
 */
#include "archive/tfrmallegacartella.h"

#include "archive/recordlayout.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvola {

namespace {

const QString browseTitle = QStringLiteral("Selezionare il file da allegare:");
const QString browseFilter = QStringLiteral("Tutti i file (*.*)|*.*");
const QString overwriteQuestion =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo "
                   "stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
const QString copyFailed = QStringLiteral(
    "Attenzione: non è stato possibile copiare il file nella cartella dei documenti "
    "allegati.\n\r\n\rAccertarsi che il file sia leggibile e di possedere i privilegi di "
    "scrittura nella cartella di installazione del programma.");

// The tags of the four editors, in the order they are compared.
const QStringList callerTags = {QStringLiteral("farmaci"), QStringLiteral("pazienti"),
                                QStringLiteral("prescrizioni"), QStringLiteral("ricetta")};

QString number(int index) {
    // Index 0 gives "01": the two-digit suffix shared with the caller's label names.
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString ordinal(int index) {
    // Index 0 gives "1°", used in the captions and hints.
    return QString::number(index + 1) + QChar(0x00B0);
}

bool sameFile(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a missing file, so a file that does not exist never counts as
    // the same; links and relative paths resolve before comparing.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services) {
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The width matches the 609-pixel logo strip laid above the slots.
    setFixedSize(609, 503);

    auto* logo = named(new QLabel(this), QStringLiteral("imgLogo"));
    logo->setPixmap(svgPixmap(QStringLiteral(":/images/striscia_allegati.svg"), QSize(609, 60)));
    logo->setFixedSize(609, 60);

    m_memory = named(new QLabel(this), QStringLiteral("lblMemory"));
    m_memory->hide();

    auto* slotList = new QVBoxLayout;
    slotList->setContentsMargins(18, 16, 18, 0);
    slotList->setSpacing(16);
    for (int i = 0; i < slotCount; ++i)
        slotList->addWidget(buildSlot(i));

    auto* applyButton = named(new QPushButton(QStringLiteral("Applica e chiudi"), this),
                              QStringLiteral("btnApplica"));
    auto* cancel =
        named(new QPushButton(QStringLiteral("Annulla"), this), QStringLiteral("btnAnnulla"));
    for (QPushButton* b : {applyButton, cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(18, 0, 18, 14);
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(applyButton);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(logo);
    layout->addLayout(slotList);
    layout->addStretch();
    layout->addLayout(buttons);

    installEnterOrder({m_slots[0].description, m_slots[1].description, m_slots[2].description});
    connect(applyButton, &QPushButton::clicked, this, &TfrmAllegaCartella::apply);
    connect(cancel, &QPushButton::clicked, this, &TfrmAllegaCartella::reject);
}

QWidget* TfrmAllegaCartella::buildSlot(int index) {
    const QString n = number(index);
    auto* box = named(new QFrame(this), QStringLiteral("panFile") + n);
    // The id selector styles only this frame, not the labels and edits inside it.
    box->setStyleSheet(QStringLiteral("#panFile%1 { background: #f4f7fc; border: 1px solid "
                                      "#d5def0; border-radius: 6px; }")
                           .arg(n));

    Slot& slot = m_slots[index];
    slot.name = named(new QLineEdit(box), QStringLiteral("txtFile") + n);
    // Read-only: only browse, the remove button and the caller's labels change the name.
    slot.name->setReadOnly(true);
    slot.name->setStyleSheet(QStringLiteral("QLineEdit { background: #eef1f6; }"));
    auto* remove = named(new QToolButton(box), QStringLiteral("imgCancella") + n);
    remove->setIcon(QIcon(QStringLiteral(":/images/cancella.svg")));
    remove->setIconSize(QSize(18, 18));
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    setHint(remove, QStringLiteral("Rimuovi il ") + ordinal(index) + QStringLiteral(" allegato"));
    auto* browseButton =
        named(new QPushButton(QStringLiteral("Sfoglia..."), box), QStringLiteral("btnSfoglia") + n);
    slot.open = named(new QPushButton(QStringLiteral("Apri"), box), QStringLiteral("btnApri") + n);
    slot.open->setEnabled(false);
    for (QPushButton* b : {browseButton, slot.open}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(86);
    }
    slot.description = named(new QLineEdit(box), QStringLiteral("txtDesc") + n);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(10, 6, 10, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(attachmentCaption(index, false) + u':', box), 0, 0, 1, 4);
    grid->addWidget(slot.name, 1, 0);
    grid->addWidget(remove, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(slot.open, 1, 3);
    grid->addWidget(new QLabel(attachmentCaption(index, true) + u':', box), 2, 0, 1, 4);
    grid->addWidget(slot.description, 3, 0, 1, 4);
    grid->setColumnStretch(0, 1);

    QPushButton* open = slot.open;
    // Apri is enabled only while the name is not blank. setText from fillFromCaller fires this
    // too, so slots filled on show get the right state.
    connect(slot.name, &QLineEdit::textChanged, open,
            [open](const QString& text) { open->setEnabled(!trimText(text).isEmpty()); });
    QLineEdit* name = slot.name;
    // Clears only the slot's name; its description and the file in the folder stay.
    connect(remove, &QToolButton::clicked, name, [name] { name->clear(); });
    connect(browseButton, &QPushButton::clicked, this, [this, index] { browse(index); });
    connect(slot.open, &QPushButton::clicked, this, [this, index] { openFile(index); });
    return box;
}

QString TfrmAllegaCartella::folder(const Services& services) {
    return services.path(QString::fromLatin1(attachmentsFolder));
}

QString TfrmAllegaCartella::storedPath(const Services& services, const QString& name) {
    QString bare = trimText(name);
    // Cuts at whichever separator comes last, so both Windows and Unix paths lose their folders;
    // with no separator the cut is -1 and the whole name remains. "C:\docs\a.pdf" becomes "a.pdf".
    const qsizetype cut = std::max(bare.lastIndexOf(u'/'), bare.lastIndexOf(u'\\'));
    bare = trimText(bare.mid(cut + 1));
    // Empty, "." and ".." give an empty path, so a result is always a file directly inside the
    // folder.
    if (bare.isEmpty() || bare == QStringLiteral(".") || bare == QStringLiteral(".."))
        return {};
    return files::join(folder(services), bare);
}

void TfrmAllegaCartella::showEvent(QShowEvent* event) {
    // Filled before the base show, so the slots are already up to date when they appear. A slot
    // whose caller label is missing keeps its text.
    fillFromCaller();
    QDialog::showEvent(event);
}

QLabel* TfrmAllegaCartella::callerLabel(const QString& name) const {
    // The caller is the editor given as parent.
    QWidget* caller = parentWidget();
    if (!caller)
        return nullptr;
    // Only the caller's own labels count, not those of a window it owns (this one included).
    for (QLabel* label : caller->findChildren<QLabel*>(name)) {
        if (label->window() == caller->window())
            return label;
    }
    return nullptr;
}

void TfrmAllegaCartella::fillFromCaller() {
    for (int i = 0; i < slotCount; ++i) {
        const QString n = number(i);
        // Caller texts are trimmed as they come in.
        if (QLabel* file = callerLabel(QStringLiteral("lblFile") + n))
            m_slots[i].name->setText(trimText(file->text()));
        if (QLabel* desc = callerLabel(QStringLiteral("lblDesc") + n))
            m_slots[i].description->setText(trimText(desc->text()));
    }
}

void TfrmAllegaCartella::browse(int index) {
    const auto chosen = m_services.fileDialog().openFile(this, browseTitle, browseFilter);
    // A cancelled dialog leaves the slot unchanged.
    if (!chosen)
        return;
    const QString name = trimText(QFileInfo(*chosen).fileName());
    const QString target = storedPath(m_services, name);
    // A slot only ever names a file that really is in the folder: when the copy fails the
    // slot keeps what it had, and the user hears why.
    if (target.isEmpty() || !files::makeFolder(folder(m_services))) {
        m_services.messages().warning(this, copyFailed);
        return;
    }
    if (files::fileExists(target)) {
        // The user picked the copy already in the folder, so there is nothing to copy.
        if (sameFile(*chosen, target)) {
            m_slots[index].name->setText(name);
            return;
        }
        if (m_services.messages().ask(this, overwriteQuestion) == Answer::No) {
            // Declining keeps the file already in the folder; since it has the same name, the slot
            // still names it.
            m_slots[index].name->setText(name);
            return;
        }
    }
    // A failed copy leaves the slot unchanged.
    if (!files::copyFile(*chosen, target)) {
        m_services.messages().warning(this, copyFailed);
        return;
    }
    m_slots[index].name->setText(name);
}

void TfrmAllegaCartella::openFile(int index) {
    const QString path = storedPath(m_services, m_slots[index].name->text());
    if (path.isEmpty())
        return;
    // The quotes keep a path with spaces in one piece for the shell.
    m_services.shell().open(u'"' + path + u'"');
}

void TfrmAllegaCartella::apply() {
    const QString tag = trimText(m_memory->text());
    // With an unknown tag nothing is written and the dialog stays open.
    if (!callerTags.contains(tag))
        return;
    for (int i = 0; i < slotCount; ++i) {
        const QString n = number(i);
        if (QLabel* file = callerLabel(QStringLiteral("lblFile") + n))
            file->setText(trimText(m_slots[i].name->text()));
        if (QLabel* desc = callerLabel(QStringLiteral("lblDesc") + n))
            desc->setText(trimText(m_slots[i].description->text()));
    }
    accept();
}

QString attachmentCaption(int index, bool description) {
    // Index 1 with description set gives "Descrizione 2° file allegato".
    return (description ? QStringLiteral("Descrizione ") : QStringLiteral("Nome ")) +
           ordinal(index) + QStringLiteral(" file allegato");
}

void openAttachments(Services& services, QWidget* editor, const QString& tag) {
    // Parented to the editor, so callerLabel finds the editor's labels through parentWidget.
    TfrmAllegaCartella window(services, editor);
    // The constructor always creates lblMemory, so the lookup finds it; apply checks this tag.
    window.findChild<QLabel*>(QStringLiteral("lblMemory"))->setText(tag);
    window.exec();
}

} // namespace tarvola
