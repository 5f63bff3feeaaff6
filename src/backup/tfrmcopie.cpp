/*
 * The backup dialog keeps the backup folder in the settings and lists the copies found there. It
 * runs creating, checking and restoring on a worker thread while a local event loop keeps the
 * window drawn. runBusy is the one path for that work: it disables the controls, marks the dialog
 * busy so closing is refused, and relays progress to the bar as whole percents. A restore is
 * inspected and confirmed by the user, then preceded by a safety copy of the current state; it
 * does not start if that copy fails.
 */
#include "backup/tfrmcopie.h"

#include "backup/messages.h"
#include "platform/product.h"
#include "platform/services.h"
#include "platform/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>

namespace tarvola {

namespace {

// Folders smaller than this are backed up in a moment: no bar flashes up for them.
constexpr qint64 progressThreshold = 4 * 1024 * 1024;
const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QString nothingChanged = QStringLiteral("Nessun file del programma è stato modificato.");

// Binary units with one decimal in Italian form: 512 bytes gives 0,5 KB and 1572864 bytes 1,5 MB;
// from 1 MB up the unit stays MB.
QString sizeText(qint64 bytes) {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    if (bytes < 1024 * 1024)
        return italian.toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return italian.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// Unreadable overrides the password state; the size is right-aligned in ten characters so columns
// line up in the fixed-width list font.
QString lineOf(const backup::Copy& copy) {
    QString state =
        copy.encrypted ? QStringLiteral("con password") : QStringLiteral("senza password");
    if (!copy.readable)
        state = QStringLiteral("illeggibile");
    return QStringLiteral("%1    %2    %3")
        .arg(copy.created.toString(dateTimeFormat), sizeText(copy.size).rightJustified(10), state);
}

QString archiveLines(const backup::Manifest& manifest) {
    QStringList lines;
    for (const backup::ArchiveCount& archive : manifest.archives)
        lines << QStringLiteral("  %1: %2 schede").arg(archive.name).arg(archive.records);
    if (lines.isEmpty())
        lines << QStringLiteral("  nessun archivio");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TfrmCopie::TfrmCopie(Services& services, backup::DataFiles data, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_data(std::move(data)) {
    setObjectName(QStringLiteral("TfrmCopie"));
    setWindowTitle(product::caption(QStringLiteral("Copie di sicurezza")));
    makeFixedDialog(this);

    m_folder = named(new QLineEdit(this), QStringLiteral("txtCartella"));
    m_folder->setMinimumWidth(380);
    auto* browse = named(new QToolButton(this), QStringLiteral("btnCartella"));
    browse->setIcon(QIcon(QStringLiteral(":/images/cartella.svg")));
    browse->setIconSize(QSize(22, 22));
    browse->setAutoRaise(true);
    setHint(browse, QStringLiteral("Scegli la cartella delle copie di sicurezza"));
    m_password = named(new QLineEdit(this), QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_confirm = named(new QLineEdit(this), QStringLiteral("txtConferma"));
    m_confirm->setEchoMode(QLineEdit::Password);
    m_last = named(new QLabel(this), QStringLiteral("lblUltima"));
    m_list = named(new QListWidget(this), QStringLiteral("lstCopie"));
    m_list->setMinimumHeight(170);
    m_list->setFont(QFont(QStringLiteral("Courier New"), 9));
    m_progress = named(new QProgressBar(this), QStringLiteral("prgCopia"));
    m_progress->setRange(0, 100);
    m_progress->setVisible(false);
    // The bar keeps its room while hidden, so the window does not change size.
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    auto* copy = named(new QPushButton(QIcon(QStringLiteral(":/images/salva.svg")),
                                       QStringLiteral("Crea copia"), this),
                       QStringLiteral("btnCopia"));
    auto* restore = named(new QPushButton(QIcon(QStringLiteral(":/images/importa.svg")),
                                          QStringLiteral("Ripristina"), this),
                          QStringLiteral("btnRipristina"));
    auto* close =
        named(new QPushButton(QStringLiteral("Chiudi"), this), QStringLiteral("btnChiudi"));
    // With no button auto-default, Enter in a text box presses none of them.
    for (QPushButton* b : {copy, restore, close})
        b->setAutoDefault(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Cartella delle copie:"), this), 0, 0);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    form->addLayout(folderRow, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Password (facoltativa):"), this), 1, 0);
    form->addWidget(m_password, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Ripeti la password:"), this), 2, 0);
    form->addWidget(m_confirm, 2, 1);
    auto* note = new QLabel(QStringLiteral("Con una password la copia è cifrata (AES-256); la "
                                           "password non viene memorizzata: annotarla."),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #555555;"));
    form->addWidget(note, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(restore);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(m_last);
    layout->addWidget(new QLabel(QStringLiteral("Copie presenti nella cartella (la più recente "
                                                "in alto):"),
                                 this));
    layout->addWidget(m_list);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Exactly the controls runBusy disables and re-enables; a new control that starts work belongs
    // here.
    m_controls = {m_folder, browse, m_password, m_confirm, m_list, copy, restore, close};

    m_folder->setText(settings::read(m_services.programFolder(), settings::cartellaCopie));
    refresh();

    connect(browse, &QToolButton::clicked, this, &TfrmCopie::chooseFolder);
    // editingFinished comes on Enter or loss of focus, so a typed folder is listed but not saved;
    // it is saved only when chosen or when a backup is made.
    connect(m_folder, &QLineEdit::editingFinished, this, &TfrmCopie::refresh);
    connect(copy, &QPushButton::clicked, this, &TfrmCopie::makeBackup);
    connect(restore, &QPushButton::clicked, this, &TfrmCopie::restoreSelected);
    connect(close, &QPushButton::clicked, this, &TfrmCopie::reject);
}

// Escape and the window's close button also arrive here, so none of them closes the dialog while
// it is busy.
void TfrmCopie::reject() {
    // A backup or a restore under way is never left half done.
    if (!m_busy)
        QDialog::reject();
}

QString TfrmCopie::folder() const {
    return m_folder->text().trimmed();
}

void TfrmCopie::chooseFolder() {
    const auto chosen = m_services.fileDialog().chooseFolder(
        this, QStringLiteral("Scegliere la cartella delle copie di sicurezza"), folder());
    if (!chosen)
        return;
    m_folder->setText(QDir::toNativeSeparators(*chosen));
    rememberFolder();
    refresh();
}

bool TfrmCopie::rememberFolder() {
    // Writes only when the folder differs from the stored one; returns false, after warning, only
    // when that write fails.
    if (settings::read(m_services.programFolder(), settings::cartellaCopie) == folder())
        return true;
    if (settings::write(m_services.programFolder(), settings::cartellaCopie, folder()))
        return true;
    m_services.messages().warning(this, settings::writeFailedMessage(settings::cartellaCopie));
    return false;
}

void TfrmCopie::refresh() {
    // The last backup time comes from the program folder, so it shows even when the folder box is
    // empty or wrong.
    const std::optional<QDateTime> last = backup::lastBackup(m_services.programFolder());
    m_last->setText(last ? QStringLiteral("Ultima copia di sicurezza: ") +
                               last->toString(dateTimeFormat)
                         : QStringLiteral("Ultima copia di sicurezza: nessuna"));
    m_list->clear();
    if (folder().isEmpty() || !QFileInfo(folder()).isDir())
        return;
    for (const backup::Copy& copy : backup::list(folder())) {
        auto* item = new QListWidgetItem(lineOf(copy), m_list);
        // Each row carries its path and whether it is encrypted, which restoreSelected reads back
        // instead of parsing the row text.
        item->setData(Qt::UserRole, copy.path);
        item->setData(Qt::UserRole + 1, copy.encrypted);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

backup::Options TfrmCopie::options() const {
    backup::Options options;
    options.programFolder = m_services.programFolder();
    options.backupFolder = folder();
    options.password = m_password->text();
    options.data = m_data;
    // Date and time are read separately from the services' clock and joined; the same moment is
    // later passed to rememberBackup.
    options.when = QDateTime(m_services.clock().today(), m_services.clock().now());
    options.keep = backup::copiesKept(m_services.programFolder());
    return options;
}

backup::Outcome
TfrmCopie::runBusy(const std::function<backup::Outcome(const backup::Progress&)>& work,
                   bool showProgress) {
    m_busy = true;
    for (QWidget* w : std::as_const(m_controls))
        w->setEnabled(false);
    m_progress->setValue(0);
    m_progress->setVisible(showProgress);
    QPointer<QProgressBar> bar = m_progress;
    // The highest percent posted so far, shared by reference with the worker; it lives on this
    // frame, which outlasts the thread because of the wait below.
    std::atomic<int> shown{0};
    // Only whole percent steps reach the window, so the queue never floods.
    const backup::Progress progress = [bar, &shown](double done) {
        // exchange stores the new percent and returns the old: 0.123 gives 12 and is posted, a
        // later 0.125 gives 12 again and is dropped; a lower value is stored, so a rise above it
        // posts again.
        const int percent = int(done * 100);
        if (percent <= shown.exchange(percent))
            return;
        // Queued to the bar's thread, since widgets are touched only from the GUI thread; the
        // QPointer check drops a step that arrives after the bar is gone.
        QMetaObject::invokeMethod(
            bar,
            [bar, percent] {
                if (bar)
                    bar->setValue(percent);
            },
            Qt::QueuedConnection);
    };
    backup::Outcome outcome;
    QEventLoop loop;
    QThread* thread = QThread::create([&] { outcome = work(progress); });
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // The local loop keeps handling events, so the queued steps paint and the window stays drawn
    // until the thread's finished signal quits it.
    loop.exec();
    // finished is emitted from the thread itself before it fully stops, so wait is needed before
    // delete.
    thread->wait();
    delete thread;
    QCoreApplication::sendPostedEvents(m_progress); // the last steps, before the bar goes
    m_progress->setVisible(false);
    for (QWidget* w : std::as_const(m_controls))
        w->setEnabled(true);
    m_busy = false;
    return outcome;
}

void TfrmCopie::makeBackup() {
    const backup::Options o = options();
    // Any text from folderProblem stops the backup before the passwords are compared or the folder
    // is saved.
    const QString problem = backup::folderProblem(o.programFolder, o.backupFolder);
    if (!problem.isEmpty()) {
        m_services.messages().warning(this, problem);
        return;
    }
    // Both boxes empty pass, and make a copy without a password.
    if (m_password->text() != m_confirm->text()) {
        m_services.messages().warning(
            this, QStringLiteral("Le due password non coincidono: scriverle di nuovo."));
        return;
    }
    // Saved even if the backup then fails; a failed save only warns and the backup goes on.
    rememberFolder();
    // Collecting every file once here only decides whether the bar appears: above 4 MB of data it
    // does.
    const bool large = backup::dataSize(o.programFolder, o.data) > progressThreshold;
    const backup::Outcome outcome = runBusy(
        [o](const backup::Progress& progress) {
            backup::Options withProgress = o;
            withProgress.progress = progress;
            return backup::create(withProgress);
        },
        large);
    if (!outcome.ok) {
        refresh();
        m_services.messages().error(this, outcome.error);
        return;
    }
    // Recorded only after success; failing to record warns after the success message, not instead
    // of it.
    const bool noted = backup::rememberBackup(m_services.programFolder(), o.when);
    refresh();
    // The size shown is that of the finished zip on disk; %4 is empty without a password.
    QString text =
        QStringLiteral("La copia di sicurezza è stata creata e verificata:\n%1\n\n%2 file, %3%4.")
            .arg(QDir::toNativeSeparators(outcome.path))
            .arg(outcome.manifest.files.size())
            .arg(sizeText(QFileInfo(outcome.path).size()),
                 o.password.isEmpty() ? QString() : QStringLiteral(", protetta da password"));
    if (!outcome.removed.isEmpty())
        text += QStringLiteral("\n\nCopie più vecchie eliminate per tenerne %1: %2.")
                    .arg(o.keep)
                    .arg(outcome.removed.size());
    m_services.messages().information(this, text);
    if (!noted)
        m_services.messages().warning(this, settings::writeFailedMessage(settings::ultimaCopia));
}

void TfrmCopie::restoreSelected() {
    QListWidgetItem* item = m_list->currentItem();
    if (!item) {
        m_services.messages().warning(
            this, QStringLiteral("Selezionare nella lista la copia di sicurezza da ripristinare."));
        return;
    }
    const QString path = item->data(Qt::UserRole).toString();
    const QString password = m_password->text();
    // An encrypted row with an empty password box is refused before any reading; a wrong password
    // is found only by inspect.
    if (item->data(Qt::UserRole + 1).toBool() && password.isEmpty()) {
        m_services.messages().warning(this, backup::messages::needsPassword);
        return;
    }
    // The bar appears for a zip above 1 MB, a quarter of the threshold used when creating.
    const backup::Outcome checked = runBusy(
        [this, path, password](const backup::Progress& progress) {
            return backup::inspect(path, password, m_data, progress);
        },
        QFileInfo(path).size() > progressThreshold / 4);
    if (!checked.ok) {
        // Every failure of the check carries the note that no program file was modified.
        m_services.messages().error(this, checked.error + QStringLiteral("\n\n") + nothingChanged);
        return;
    }
    const QString question =
        QStringLiteral("Ripristinare la copia di sicurezza del %1?\n\nArchivi della copia:\n%2\n\n"
                       "Prima del ripristino verrà creata una copia di sicurezza dello stato "
                       "attuale; poi i file dei dati saranno sostituiti da quelli della copia.")
            .arg(checked.manifest.created.toString(dateTimeFormat), archiveLines(checked.manifest));
    if (m_services.messages().ask(this, question) != Answer::Yes)
        return;

    // The safety copy goes to the same folder with the same password, so it is encrypted whenever
    // the restore uses a password.
    backup::Options safety = options();
    safety.keep = 0; // the copy being restored must not be the one that makes room
    QString safetyPath;
    QString failure;
    const QString programFolder = m_services.programFolder();
    const backup::Outcome restored = runBusy(
        [&](const backup::Progress& progress) {
            backup::Options o = safety;
            // The safety copy fills the bar's first half and the restore the second: 0.4 of the
            // copy shows 20%, 0.4 of the restore 70%.
            o.progress = [&progress](double done) { progress(done / 2); };
            const backup::Outcome before = backup::create(o);
            if (!before.ok) {
                // Set only when the safety copy fails, which tells that case apart from a failed
                // restore after runBusy returns.
                failure = before.error;
                return before;
            }
            safetyPath = before.path;
            return backup::restore(path, password, programFolder, m_data,
                                   [&progress](double done) { progress(0.5 + done / 2); });
        },
        checked.manifest.totalSize() > progressThreshold);
    // Refreshed whatever the outcome, as a safety copy may have been added to the folder.
    refresh();
    if (!failure.isEmpty()) {
        m_services.messages().error(
            this, QStringLiteral("Il ripristino non è stato eseguito perché non è stato possibile "
                                 "salvare prima lo stato attuale.\n\n") +
                      failure + QStringLiteral("\n\n") + nothingChanged);
        return;
    }
    // A failed restore is shown without the nothing-changed note.
    if (!restored.ok) {
        m_services.messages().error(this, restored.error);
        return;
    }
    m_services.messages().information(
        this, QStringLiteral("Ripristino completato: %1 file ripristinati dalla copia del %2.\n\n"
                             "Lo stato precedente è stato salvato nella copia\n%3\n\nChiudere e "
                             "riaprire gli archivi aperti per vederne i dati ripristinati.")
                  .arg(restored.manifest.files.size())
                  .arg(restored.manifest.created.toString(dateTimeFormat),
                       QDir::toNativeSeparators(safetyPath)));
}

} // namespace tarvola
