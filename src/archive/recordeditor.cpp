/*
 * Runs an archive editor's card cycle: it binds each layout field to a form control, moves through
 * the archive's records, clears and duplicates the form, and saves a card either as a new record
 * or in place. Every archive access goes through withArchive, which opens the file for one
 * operation and turns an ArchiveError into the fixed message. Loading or saving keeps a copy of
 * the card (m_loaded), its position and the texts the controls showed (m_shown). A later save in
 * place compares these with the form and with the disk through mergeCard, so another station's
 * changes are either merged or asked about. bindFields must run before any field is read or shown.
 */
#include "archive/recordeditor.h"

#include "archive/tfrmallegacartella.h"

#include "archive/archivefile.h"
#include "archive/cardmerge.h"
#include "archive/statushints.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>

namespace tarvola {

namespace {

const QString emptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString changesSaved =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString cardInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");

// keyName is the text handed to addKeyCommand along with the key itself.
struct KeyCommand {
    const char* command;
    QKeyCombination key;
    const char* keyName;
};

// The keys of the editors' buttons, as desktop programs have them. Navigation takes Alt, so
// plain Page Up and Page Down stay with the lists and grids of the forms.
const KeyCommand keyCommands[] = {
    {"cmdNuovo", Qt::CTRL | Qt::Key_N, "Ctrl+N"},
    {"cmdDuplica", Qt::CTRL | Qt::Key_D, "Ctrl+D"},
    {"cmdSalva", Qt::CTRL | Qt::Key_S, "Ctrl+S"},
    {"cmdTrova", Qt::CTRL | Qt::Key_F, "Ctrl+F"},
    {"cmdStampa", Qt::CTRL | Qt::Key_P, "Ctrl+P"},
    {"cmdEsporta", Qt::CTRL | Qt::Key_E, "Ctrl+E"},
    {"cmdGuida", QKeyCombination(Qt::Key_F1), "F1"},
    {"cmdPrimo", Qt::ALT | Qt::Key_Home, "Alt+Home"},
    {"cmdIndietro", Qt::ALT | Qt::Key_PageUp, "Alt+PgUp"},
    {"cmdAvanti", Qt::ALT | Qt::Key_PageDown, "Alt+PgDn"},
    {"cmdUltimo", Qt::ALT | Qt::Key_End, "Alt+End"},
};

// The record as the archive gives it back once written: a text the archive cuts or converts
// compares as it is on disk.
Record asStored(const Record& record) {
    return Record::fromBytes(record.layout(), record.toBytes());
}

} // namespace

// Control names are read as Latin-1 and hint texts as UTF-8, so a hint may hold accented letters.
void EditorSetup::hint(const char* control, const char* text) {
    hints.append({QString::fromLatin1(control), QString::fromUtf8(text)});
}

// card and cards are the singular and plural word for what the archive holds: with card "scheda",
// the cmdPrimo hint reads "Visualizza la prima scheda in archivio.".
void EditorSetup::commonTexts(const QString& card, const QString& cards) {
    const auto add = [this](const char* control, const QString& text) {
        hints.append({QString::fromLatin1(control), text});
    };
    add("cmdPrimo", QStringLiteral("Visualizza la prima %1 in archivio.").arg(card));
    add("cmdIndietro", QStringLiteral("Visualizza la %1 precedente in archivio.").arg(card));
    add("cmdAvanti", QStringLiteral("Visualizza la %1 successiva in archivio.").arg(card));
    add("cmdUltimo", QStringLiteral("Visualizza l'ultima %1 in archivio.").arg(card));
    add("cmdEsporta",
        QStringLiteral("Esporta le %1 in archivio in un file di Microsoft Excel.").arg(cards));
    add("cmdGuida", QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    add("cmdEsci", QStringLiteral("Esci da questa schermata di lavoro."));
    duplicateRefusal = QStringLiteral("Attenzione: la duplicazione di una %1 può avvenire soltanto "
                                      "dopo che questa è stata inserita in archivio.")
                           .arg(card);
    duplicateConfirmation =
        QStringLiteral(
            "E' ora possibile apportare le proprie modifiche alla %1 corrente.\n\r\n\rAl "
            "termine premere Salva per inserire la scheda in archivio.")
            .arg(card);
}

// Where a navigation goes: nowhere, to a record, or the archive is empty.
struct RecordEditor::Move {
    // Stay leaves the form as it is; position is used only by Load.
    enum Kind { Stay, Load, Empty } kind = Stay;
    qint64 position = 0;
    bool forgetPosition = false; // an empty archive also empties lblPosizione

    static Move stay() { return {}; }
    static Move load(qint64 p) { return {Load, p}; }
    static Move empty(bool forget = false) { return {Empty, 0, forget}; }
};

// buildCommon runs before the connects because command() looks buttons up in m_commands, which it
// fills. Only an app that has a frame gets the archive tool bar. Fields are not bound here:
// bindFields runs once the form exists.
RecordEditor::RecordEditor(Services& services, EditorSetup setup, QWidget* parent)
    : AppWindow(services, parent)
    , m_setup(std::move(setup)) {
    Q_ASSERT(m_setup.layout);
    buildCommon();
    connect(command(QStringLiteral("cmdNuovo")), &QToolButton::clicked, this,
            &RecordEditor::newCard);
    connect(command(QStringLiteral("cmdDuplica")), &QToolButton::clicked, this,
            &RecordEditor::duplicate);
    connect(command(QStringLiteral("cmdSalva")), &QToolButton::clicked, this, &RecordEditor::save);
    connect(command(QStringLiteral("cmdPrimo")), &QToolButton::clicked, this, &RecordEditor::first);
    connect(command(QStringLiteral("cmdIndietro")), &QToolButton::clicked, this,
            &RecordEditor::previous);
    connect(command(QStringLiteral("cmdAvanti")), &QToolButton::clicked, this, &RecordEditor::next);
    connect(command(QStringLiteral("cmdUltimo")), &QToolButton::clicked, this, &RecordEditor::last);
    connect(command(QStringLiteral("cmdEsci")), &QToolButton::clicked, this, &QWidget::close);
    if (m_setup.frame)
        buildFrame(*m_setup.frame);
}

// An explicit binding, for a control the naming rule of bindFields would not find. It must come
// before bindFields, which leaves bindings already present untouched.
void RecordEditor::bindField(const QString& field, FieldBinding binding) {
    Q_ASSERT(m_setup.layout->contains(field) && binding);
    m_bindings.insert(field, std::move(binding));
}

// For each field without a binding, it looks for a child named txt<field>, then lbl<field>, then
// chk<field>, and takes the first it finds. For field Nome, txtNome wins over lblNome. A field
// with no control is fatal. Then it attaches each setup hint to its control (a missing control is
// fatal) and the keys, and marks the editor bound.
void RecordEditor::bindFields() {
    for (const FieldDef& f : m_setup.layout->fields()) {
        if (m_bindings.contains(f.name))
            continue;
        FieldBinding b;
        if (auto* w = findChild<QWidget*>(QStringLiteral("txt") + f.name))
            b = textBinding(w);
        else if (auto* l = findChild<QLabel*>(QStringLiteral("lbl") + f.name))
            b = textBinding(l);
        else if (auto* c = findChild<QCheckBox*>(QStringLiteral("chk") + f.name))
            b = checkBoxBinding(c);
        if (!b)
            qFatal("%s: no control for the field %s", qUtf8Printable(objectName()),
                   qUtf8Printable(f.name));
        m_bindings.insert(f.name, std::move(b));
    }
    for (const auto& [name, hint] : m_setup.hints) {
        auto* control = findChild<QWidget*>(name);
        if (!control)
            qFatal("%s: no control %s for its hint", qUtf8Printable(objectName()),
                   qUtf8Printable(name));
        m_hints->add(control, hint);
    }
    // An editor without a frame has no cmdTrova, cmdStampa or cmdEsporta; those keys are simply
    // not added.
    for (const KeyCommand& k : keyCommands) {
        if (QToolButton* button = m_commands.value(QString::fromLatin1(k.command)))
            addKeyCommand(this, k.key, QString::fromLatin1(k.keyName), button);
    }
    m_bound = true;
}

// Every field read or write goes through here: use before bindFields asserts, and an unknown field
// name is fatal.
const FieldBinding& RecordEditor::binding(const QString& field) const {
    Q_ASSERT_X(m_bound, "RecordEditor", "bindFields() was not called");
    const auto found = m_bindings.constFind(field);
    if (found == m_bindings.constEnd())
        qFatal("%s: no field %s", qUtf8Printable(objectName()), qUtf8Printable(field));
    return found.value();
}

QString RecordEditor::fieldText(const QString& field) const {
    return binding(field).text();
}

void RecordEditor::setFieldText(const QString& field, const QString& text) {
    binding(field).show(text);
}

void RecordEditor::clearField(const QString& field) {
    binding(field).clear();
}

// Takes each control's text as the control gives it, in layout order: not trimmed, and not yet cut
// to capacity.
Record RecordEditor::formRecord() const {
    Record record(*m_setup.layout);
    for (qsizetype i = 0; i < m_setup.layout->count(); ++i)
        record.setAt(i, binding(m_setup.layout->at(i).name).text());
    return record;
}

// keepLoaded runs after the controls are filled because it reads their texts back into m_shown.
void RecordEditor::loadRecord(const Record& record, qint64 position) {
    Q_ASSERT(&record.layout() == m_setup.layout);
    for (qsizetype i = 0; i < m_setup.layout->count(); ++i)
        binding(m_setup.layout->at(i).name).show(trimText(record.at(i)));
    setPosition(position);
    keepLoaded(record, position);
}

// m_shown is what each control shows after loading. It can differ from the record's text when a
// control formats it, and changedHere compares the form with it.
void RecordEditor::keepLoaded(const Record& record, qint64 position) {
    m_loaded = record;
    m_loadedPosition = position;
    m_shown.clear();
    m_shown.reserve(m_setup.layout->count());
    for (const FieldDef& f : m_setup.layout->fields())
        m_shown.append(binding(f.name).text());
}

void RecordEditor::forgetLoaded() {
    m_loaded.reset();
    m_loadedPosition = 0;
    m_shown.clear();
}

// Builds the card this station would save. Each field whose control still shows what loading put
// there, and each derived field, takes the loaded text; every other field takes the form's.
// Example: Nome was loaded and shown as "Rossi" and the user typed "Bianchi", so here holds
// "Bianchi"; an untouched field keeps the loaded text even if its control formats it. It needs
// m_loaded, so it is called only for a known card.
Record RecordEditor::changedHere(const Record& typed, const Record& form) const {
    Record here = form;
    for (qsizetype i = 0; i < m_setup.layout->count(); ++i) {
        // A control that shows a stored text its own way (an empty amount as "0,00", a
        // flag as a tick) has changed only once its text differs from what loading put in;
        // what the editor itself corrects at saving (a price written out) is no change.
        if (typed.at(i) == m_shown.at(i) ||
            m_setup.derivedFields.contains(m_setup.layout->at(i).name))
            here.setAt(i, m_loaded->at(i));
    }
    return here;
}

// Finds the on-screen name of a field for the conflict question. It tries the setup's fieldLabel
// first, then the caption of the QLabel whose buddy is txt<field>, then a check box's text, then
// the attachment captions, and finally the bare field name.
QString RecordEditor::fieldLabel(const QString& field) const {
    if (m_setup.fieldLabel) {
        const QString label = m_setup.fieldLabel(field);
        if (!label.isEmpty())
            return label;
    }
    // Removes mnemonics, surrounding space and one trailing colon: "&Cognome:" gives "Cognome".
    const auto bare = [](QString text) {
        text = trimText(text.remove(u'&'));
        if (text.endsWith(u':'))
            text.chop(1);
        return trimText(text);
    };
    if (auto* control = findChild<QWidget*>(QStringLiteral("txt") + field)) {
        for (QLabel* caption : findChildren<QLabel*>()) {
            if (caption->buddy() == control)
                return bare(caption->text());
        }
    }
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("chk") + field))
        return bare(box->text());
    // Attachment fields live in hidden labels with no caption, so each slot i takes its label from
    // attachmentCaption.
    for (int i = 0; i < TfrmAllegaCartella::slotCount; ++i) {
        if (field == runName(QStringLiteral("File"), i + 1))
            return attachmentCaption(i, false);
        if (field == runName(QStringLiteral("Desc"), i + 1))
            return attachmentCaption(i, true);
    }
    return field;
}

QString RecordEditor::positionText() const {
    return m_position->text();
}

void RecordEditor::setPosition(qint64 position) {
    // Zero or less shows an empty label, which marks a card that is not in the archive.
    m_position->setText(position > 0 ? QString::number(position) : QString());
}

// Reads the position label back. Empty gives 0, meaning a new card. Digits worth 1 or more give
// that number. Anything else, such as "3a", "0" or "+5", gives nullopt, and callers report that as
// an archive failure.
std::optional<qint64> RecordEditor::shownPosition() const {
    const QString text = trimText(m_position->text());
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 position = text.toLongLong(&ok);
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !digitsOnly || position < 1)
        return std::nullopt;
    return position;
}

void RecordEditor::focusControl(const QString& name) {
    if (auto* control = findChild<QWidget*>(name))
        control->setFocus(Qt::OtherFocusReason);
}

// The path is services' path for archiveName, unless the setup names a label, in which case that
// label's text is the path.
QString RecordEditor::archivePath() const {
    if (m_setup.archivePathLabel.isEmpty())
        return m_services.path(archiveName());
    auto* label = findChild<QLabel*>(m_setup.archivePathLabel);
    Q_ASSERT_X(label, "RecordEditor", "no label for the archive path");
    return label ? label->text() : QString();
}

// Opens the archive for one operation, runs work, then calls close() so that a failure to close is
// reported too. An ArchiveError from opening, from work or from closing is logged, shown as the
// fixed message of kind failure, and turns into false. If work throws, the destructor closes the
// file. Other exceptions pass through.
bool RecordEditor::withArchive(MessageKind failure, const std::function<void(ArchiveFile&)>& work) {
    try {
        ArchiveFile file(archivePath(), *m_setup.layout);
        work(file);
        file.close();
        return true;
    } catch (const ArchiveError& error) {
        qWarning("%s", error.what());
        m_services.messages().show(this, failure, archiveAccessMessage());
        return false;
    }
}

// An unreadable position is reported before the file is opened. step sees the shown position and
// the count within the same opening as the read. The form changes only after the file closed
// without failure, so a failed read leaves it untouched.
void RecordEditor::navigate(const std::function<Move(qint64 shown, qint64 count)>& step) {
    const std::optional<qint64> shown = shownPosition();
    if (!shown) {
        m_services.messages().error(this, archiveAccessMessage());
        return;
    }
    Move move;
    std::optional<Record> record;
    const bool done = withArchive(MessageKind::Error, [&](ArchiveFile& file) {
        move = step(*shown, file.count());
        if (move.kind == Move::Load)
            record = file.read(move.position);
    });
    if (!done)
        return;
    if (move.kind == Move::Load) {
        loadRecord(*record, move.position);
    } else if (move.kind == Move::Empty) {
        if (move.forgetPosition)
            setPosition(0);
        m_services.messages().information(this, emptyArchive);
    }
}

// Count 5 loads record 1; count 0 reports an empty archive.
void RecordEditor::first() {
    navigate([](qint64, qint64 count) { return count == 0 ? Move::empty() : Move::load(1); });
}

// Count 5 loads record 5; count 0 reports an empty archive.
void RecordEditor::last() {
    navigate([](qint64, qint64 count) { return count == 0 ? Move::empty() : Move::load(count); });
}

// Shown 0 (a new card) with count 3 loads record 1; shown 3 of 3 stays. Only here does an empty
// archive also clear the position label.
void RecordEditor::next() {
    navigate([](qint64 shown, qint64 count) {
        if (count == 0)
            return Move::empty(true);
        return shown < count ? Move::load(shown + 1) : Move::stay();
    });
}

// Shown 1 stays, even on an empty archive. Shown 0 or 2 loads record 1, and shown 4 loads record
// 3.
void RecordEditor::previous() {
    navigate([](qint64 shown, qint64 count) {
        if (shown == 1)
            return Move::stay();
        if (count == 0)
            return Move::empty();
        return Move::load(shown <= 2 ? 1 : shown - 1);
    });
}

void RecordEditor::newCard() {
    clearForm();
}

// A field takes its start text from the setup when it has one; otherwise the control's own clear
// applies.
void RecordEditor::resetField(const QString& field) {
    const auto start = m_setup.startTexts.constFind(field);
    if (start == m_setup.startTexts.constEnd())
        binding(field).clear();
    else
        binding(field).show(start.value());
}

void RecordEditor::showViews(const QStringList& views) {
    for (const QString& view : views)
        showView(view);
}

// Position 0 and no loaded card mean the next Salva appends a new record. Fields in keptOnClear
// keep their texts.
void RecordEditor::clearForm() {
    for (const FieldDef& f : m_setup.layout->fields()) {
        if (!m_setup.keptOnClear.contains(f.name))
            resetField(f.name);
    }
    setPosition(0);
    forgetLoaded();
    clearExtras();
    showViews(m_setup.viewsOnClear);
    focusControl(m_setup.firstField);
}

// Only a card with a position, one already in the archive, can be duplicated. The form keeps its
// texts except the setup's listed fields. Position and loaded card are dropped, so the next Salva
// appends. When duplicateOpensArchive is set, the fields emptied once open are reset only inside a
// successful opening. On failure the editor shows duplicateFailure and stops before the views and
// the confirmation.
void RecordEditor::duplicate() {
    if (trimText(positionText()).isEmpty()) {
        m_services.messages().warning(this, m_setup.duplicateRefusal);
        return;
    }
    for (const QString& field : m_setup.emptiedOnDuplicate)
        resetField(field);
    duplicateResets();
    setPosition(0);
    forgetLoaded();
    const auto emptyOnceOpen = [this] {
        for (const QString& field : m_setup.emptiedOnDuplicateOnceOpen)
            resetField(field);
    };
    if (!m_setup.duplicateOpensArchive)
        emptyOnceOpen();
    else if (!withArchive(m_setup.duplicateFailure, [&](ArchiveFile&) { emptyOnceOpen(); }))
        return;
    showViews(m_setup.viewsOnDuplicate);
    focusControl(m_setup.duplicateFocus.isEmpty() ? m_setup.firstField : m_setup.duplicateFocus);
    m_services.messages().information(this, m_setup.duplicateConfirmation);
}

// Each required group fails when any of its fields, trimmed, is refused by accepts, or is empty
// when there is no accepts. The first failing group shows its warning and moves focus to its
// control, and nothing is saved.
void RecordEditor::save() {
    for (const RequiredFields& required : m_setup.required) {
        const bool missing =
            std::any_of(required.fields.begin(), required.fields.end(), [&](const QString& field) {
                const QString text = trimText(fieldText(field));
                return required.accepts ? !required.accepts(text) : text.isEmpty();
            });
        if (missing) {
            m_services.messages().warning(this, required.warning);
            showViews(m_setup.viewsOnRefusedSave);
            focusControl(required.focus);
            return;
        }
    }
    // Read before beforeSave, so changedHere can tell the user's edits from what beforeSave
    // corrects.
    const Record typed = formRecord();
    beforeSave();
    const std::optional<qint64> shown = shownPosition();
    if (!shown) {
        m_services.messages().error(this, archiveAccessMessage());
        return;
    }
    // Read after beforeSave: this is what gets written. A position above 0 saves in place, 0
    // appends.
    const Record record = formRecord();
    if (*shown > 0) {
        saveInPlace(*shown, typed, record);
        return;
    }
    qint64 position = 0;
    // The record is on disk once append returns: the position shown is its own.
    if (!withArchive(MessageKind::Error,
                     [&](ArchiveFile& file) { position = file.append(record); }))
        return;
    setPosition(position);
    keepLoaded(asStored(record), position);
    m_services.messages().information(this, cardInserted);
}

// Each pass opens the archive once, and rewrite compares and writes under one lock. If the disk is
// unchanged, the form is written; if only other fields changed, the merged card is written. A
// conflict writes nothing and records the bytes it saw. After Sì, the next pass writes the merged
// card if the disk still holds those bytes; otherwise it compares again and may ask again.
void RecordEditor::saveInPlace(qint64 position, const Record& typed, const Record& form) {
    // A card shown without having been loaded here has nothing to compare with: it is
    // written as it is.
    const bool known = m_loaded && m_loadedPosition == position;
    const Record here = known ? changedHere(typed, form) : form;
    enum class Written { Form, Merged, OverConflict, Nothing };
    Written written = Written::Nothing;
    std::optional<Record> merged;
    // The card as it was when the user was asked about it: "Sì" overwrites that version
    // only; one saved again meanwhile is compared afresh.
    std::optional<QByteArray> asked;
    for (;;) {
        QList<qsizetype> conflicts;
        const bool done = withArchive(MessageKind::Error, [&](ArchiveFile& file) {
            file.rewrite(position, [&](QByteArrayView stored) -> std::optional<Record> {
                if (!known) {
                    written = Written::Form;
                    return form;
                }
                CardMerge merge = mergeCard(*m_loaded, here, stored);
                // Lets the setup recompute fields on the merged card before it is written.
                if (m_setup.derive)
                    m_setup.derive(merge.merged);
                switch (merge.outcome) {
                case CardMerge::Outcome::Unchanged:
                    written = Written::Form;
                    return form;
                case CardMerge::Outcome::Merged:
                    written = Written::Merged;
                    merged = merge.merged;
                    return merged;
                case CardMerge::Outcome::Conflict:
                    if (asked && *asked == stored) {
                        written = Written::OverConflict;
                        merged = merge.merged;
                        return merged;
                    }
                    asked = stored.toByteArray();
                    conflicts = merge.conflicts;
                    return std::nullopt;
                }
                return std::nullopt;
            });
        });
        if (!done)
            return;
        // Written stays Nothing only for a conflict not yet confirmed. The question is asked after
        // the file is closed, so the lock is not held while the user decides.
        if (written != Written::Nothing)
            break;
        QStringList labels;
        for (qsizetype i : std::as_const(conflicts))
            labels.append(fieldLabel(m_setup.layout->at(i).name));
        // No: nothing is written, and the form keeps what was typed.
        if (m_services.messages().ask(this, conflictQuestion(labels)) == Answer::No)
            return;
    }
    // After writing the form, the controls already show it, so only the position and the stored
    // copy are kept. After a merge, the form is reloaded.
    if (written == Written::Form) {
        setPosition(position);
        keepLoaded(asStored(form), position);
    } else {
        // What is on screen is what is now on disk.
        loadRecord(asStored(*merged), position);
    }
    // A merge without conflict says so; a plain save or a confirmed overwrite gets the usual saved
    // message.
    m_services.messages().information(this,
                                      written == Written::Merged ? mergedMessage() : changesSaved);
}

void RecordEditor::showEvent(QShowEvent* event) {
    AppWindow::showEvent(event);
    // Coming back from the task bar is no new showing.
    if (event->spontaneous())
        return;
    // Each non-spontaneous showing starts on an empty card before the editor's own showing() runs.
    clearForm();
    showing();
}

} // namespace tarvola
