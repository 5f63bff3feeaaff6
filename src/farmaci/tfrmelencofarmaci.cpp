/*
 * A modal dialog that searches the national drug list and hands the chosen pack back to whoever
 * opened it. Each keystroke runs a search whose result fills the upper grid. Making a row current
 * chooses its pack and fills the lower grid with the packs of its equivalence group. Use, Enter or
 * a double click passes the pack to the card or line callback that the tag selects, then accepts
 * the dialog. The list is built on a worker thread that reports through queued signals; while it
 * runs, closing, using a pack and a second import are refused, and on success the list file is
 * loaded again.
 */
#include "farmaci/tfrmelencofarmaci.h"

#include "farmaci/aifacard.h"
#include "farmaci/packmodel.h"
#include "platform/product.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvola {

namespace {

using Column = PackModel::Column;

const QString searchHelp = QStringLiteral(
    "Scrivere una o più parole del nome, della confezione, del principio attivo, del titolare "
    "o il codice ATC; un numero di almeno sei cifre cerca l'inizio del codice AIC. Fare doppio "
    "clic su una confezione (o selezionarla e premere Usa) per riportarla.");

// How a practice gets AIFA's files: shown until a list has been built.
const QString howToGetTheFiles = QStringLiteral(
    "<p><b>L'elenco nazionale dei farmaci non è ancora stato creato.</b></p>"
    "<p>L'elenco si crea dai file che l'Agenzia Italiana del Farmaco pubblica come dati aperti "
    "sul proprio sito, <b>www.aifa.gov.it</b>. Scaricare in una stessa cartella, senza "
    "modificarli:</p>"
    "<ul>"
    "<li>dalla pagina <b>«Liste dei farmaci»</b> "
    "(https://www.aifa.gov.it/liste-dei-farmaci): la lista dei farmaci di <b>classe A</b> e "
    "quella dei farmaci di <b>classe H</b> (per principio attivo o per nome commerciale) e "
    "la <b>lista di trasparenza</b> dei farmaci equivalenti, in formato CSV;</li>"
    "<li>dalla pagina <b>«Dati aperti»</b> (https://www.aifa.gov.it/open-data): il file "
    "<b>confezioni_fornitura.csv</b>, l'elenco di tutte le confezioni autorizzate.</li>"
    "</ul>"
    "<p>Premere poi <b>«Aggiorna elenco...»</b> e scegliere quella cartella: il programma "
    "riconosce i file dal loro contenuto, qualunque nome abbiano, e ne ricava l'elenco. "
    "Bastano anche solo alcuni di questi file. Per aggiornare l'elenco, scaricare di nuovo i "
    "file e ripetere l'operazione.</p>");

// Italian digit grouping is used, so 12345 gives 12.345 confezioni.
QString countText(int n) {
    return n == 1 ? QStringLiteral("1 confezione")
                  : QLocale(QLocale::Italian).toString(n) + QStringLiteral(" confezioni");
}

// Each source reads as its kind, followed by its date when the file gave one. With no sources,
// only the credit is shown.
QString creditText(const QList<aifa::ListSource>& sources) {
    QStringList lists;
    for (const aifa::ListSource& s : sources)
        lists << (s.date.isValid() ? s.kind + QStringLiteral(" del ") +
                                         s.date.toString(QStringLiteral("dd/MM/yyyy"))
                                   : s.kind);
    lists.removeDuplicates(); // two registries of one kind read together
    return lists.isEmpty()
               ? farmaco::aifaCredit()
               : farmaco::aifaCredit() + QStringLiteral(": ") + lists.join(QStringLiteral(", "));
}

// A grid of packs; the pack description takes the room the other columns leave.
QTableView* grid(QWidget* parent, const QString& name, PackModel* model, const QList<int>& widths) {
    auto* view = named(new QTableView(parent), name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    // Rows of one height, and widths that never look at the cells: a long result is laid
    // out without reading its packs.
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height comes from the font, not from the content: the line height plus 8 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->horizontalHeader()->setHighlightSections(false);
    for (int i = 0; i < widths.size(); ++i)
        view->setColumnWidth(i, widths[i]);
    // The stretch applies to section 1, so every column list passed in must have the description
    // second, as both models do.
    view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return view;
}

QPushButton* button(QWidget* parent, const QString& text, const QString& name) {
    auto* b = named(new QPushButton(text, parent), name);
    // Buttons are not auto-default, so Enter is left to the window's enter order instead of
    // pressing a button.
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}

} // namespace

TfrmElencoFarmaci::TfrmElencoFarmaci(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services) {
    setObjectName(QStringLiteral("TfrmElencoFarmaci"));
    setWindowTitle(product::caption(QStringLiteral("Elenco nazionale dei farmaci")));
    setModal(true);
    // build must run before the connections, which use m_progress, and before loadList, which
    // fills the widgets that build creates.
    build();
    // The import's thread reports through these; they arrive on the window's thread.
    connect(this, &TfrmElencoFarmaci::importProgressed, m_progress, &QProgressBar::setValue,
            Qt::QueuedConnection);
    connect(this, &TfrmElencoFarmaci::importEnded, this, &TfrmElencoFarmaci::finishImport,
            Qt::QueuedConnection);
    loadList();
}

TfrmElencoFarmaci::~TfrmElencoFarmaci() {
    // A running import thread emits signals to this window; waiting here keeps the thread from
    // outliving the object.
    if (m_import)
        m_import->wait();
}

void TfrmElencoFarmaci::build() {
    // The tag is kept as the text of a hidden label, which setTag writes and tag reads.
    m_memory = named(new QLabel(this), QStringLiteral("lblMemory"));
    m_memory->hide();

    m_search = named(new QLineEdit(this), QStringLiteral("txtCerca"));
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("nome, principio attivo, titolare, ATC o AIC"));
    QFont big = m_search->font();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    m_search->setFont(big);
    m_found = named(new QLabel(this), QStringLiteral("lblTrovate"));
    m_found->setMinimumWidth(140);
    m_found->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* searchRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Cerca:"), this);
    caption->setBuddy(m_search);
    searchRow->addWidget(caption);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_found);
    auto* help = new QLabel(searchHelp, this);
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("color: #44546a;"));

    // The two models have their own column sets: the search result, and the equivalents with a
    // difference column measured against the group's reference price.
    m_packModel = new PackModel({Column::Name, Column::Description, Column::Ingredients,
                                 Column::Class, Column::Price, Column::Holder, Column::Aic},
                                this);
    m_equivalentModel = new PackModel(
        {Column::Name, Column::Description, Column::Holder, Column::Price, Column::Difference},
        this);
    m_pages = new QStackedWidget(this);
    auto* lists = new QWidget(m_pages);
    m_packs =
        grid(lists, QStringLiteral("grdElenco"), m_packModel, {250, 320, 190, 55, 75, 200, 95});
    m_equivalents =
        grid(lists, QStringLiteral("grdEquivalenti"), m_equivalentModel, {250, 320, 250, 90, 110});
    m_reference = named(new QLabel(lists), QStringLiteral("lblRiferimento"));
    m_reference->setStyleSheet(QStringLiteral("color: #197356; font-weight: bold;"));
    auto* equivalentsRow = new QHBoxLayout;
    equivalentsRow->addWidget(new QLabel(
        QStringLiteral("Confezioni equivalenti (stesso gruppo), dalla più economica:"), lists));
    equivalentsRow->addStretch();
    equivalentsRow->addWidget(m_reference);
    auto* listsLayout = new QVBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    listsLayout->addWidget(m_packs, 3);
    listsLayout->addLayout(equivalentsRow);
    listsLayout->addWidget(m_equivalents, 1);
    m_noList = named(new QLabel(m_pages), QStringLiteral("lblSenzaElenco"));
    m_noList->setWordWrap(true);
    m_noList->setTextFormat(Qt::RichText);
    m_noList->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_noList->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_noList->setMargin(18);
    m_noList->setStyleSheet(QStringLiteral(
        "#lblSenzaElenco { background: #fffbe6; border: 1px solid #e6d58a; border-radius: 6px; }"));
    // Page 0 holds the grids and page 1 the text that explains how to get the files; loadList
    // picks one of them.
    m_pages->addWidget(lists);
    m_pages->addWidget(m_noList);

    m_source = named(new QLabel(farmaco::aifaCredit(), this), QStringLiteral("lblFonte"));
    m_source->setWordWrap(true);
    m_source->setStyleSheet(QStringLiteral("color: #44546a; font-size: 90%;"));
    m_progress = named(new QProgressBar(this), QStringLiteral("barAggiorna"));
    m_progress->setRange(0, 100);
    m_progress->setFormat(QStringLiteral("Lettura dei file AIFA: %p%"));
    m_progress->setMinimumWidth(260);
    m_progress->hide();
    m_update = button(this, QStringLiteral("Aggiorna elenco..."), QStringLiteral("cmdAggiorna"));
    m_use = button(this, QStringLiteral("Usa"), QStringLiteral("cmdUsa"));
    m_close = button(this, QStringLiteral("Chiudi"), QStringLiteral("cmdChiudi"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_source, 1);
    buttons->addWidget(m_progress);
    buttons->addWidget(m_update);
    buttons->addSpacing(16);
    buttons->addWidget(m_use);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addLayout(searchRow);
    layout->addWidget(help);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(1220, 720);

    // Enter moves on, as in every other window; Esc closes the window.
    installEnterOrder({m_search, m_packs, m_equivalents});
    // Every keystroke searches at once: a search of the whole list takes a few hundredths of
    // a second, less than the pause between two keys.
    connect(m_search, &QLineEdit::textChanged, this, &TfrmElencoFarmaci::runSearch);
    // Moving through the result chooses the row's pack and refreshes its equivalents. An invalid
    // current index gives -1 from packAt, which clears both.
    connect(m_packs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int pack = m_packModel->packAt(current.row());
                choose(pack);
                showEquivalents(pack);
            });
    // In the equivalents grid only the choice changes, so the group stays shown while one of its
    // packs is picked.
    connect(m_equivalents->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    choose(m_equivalentModel->packAt(current.row()));
            });
    connect(m_packs, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { use(m_packModel->packAt(index.row())); });
    connect(m_equivalents, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { use(m_equivalentModel->packAt(index.row())); });
    // Use passes the pack chosen last, from either grid.
    connect(m_use, &QPushButton::clicked, this, [this] { use(m_chosen); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_update, &QPushButton::clicked, this, &TfrmElencoFarmaci::chooseFolder);
}

void TfrmElencoFarmaci::setTag(const QString& tag) {
    m_memory->setText(tag);
}

QString TfrmElencoFarmaci::tag() const {
    return m_memory->text();
}

void TfrmElencoFarmaci::setSearchText(const QString& text) {
    m_search->setText(text.trimmed());
}

void TfrmElencoFarmaci::setCardTarget(CardTarget target) {
    m_card = std::move(target);
}

void TfrmElencoFarmaci::setLineTarget(LineTarget target) {
    m_line = std::move(target);
}

bool TfrmElencoFarmaci::importing() const {
    return m_import != nullptr;
}

void TfrmElencoFarmaci::loadList() {
    m_list = aifa::DrugList::load(m_services.path(QString::fromLatin1(aifa::listFileName)));
    // When the loaded list is empty, the instructions page is shown, preceded by the list's
    // problem text, escaped, when there is one.
    const bool empty = m_list.isEmpty();
    QString why = howToGetTheFiles;
    if (!m_list.problem().isEmpty())
        why.prepend(QStringLiteral("<p style=\"color: #b03020;\">") +
                    m_list.problem().toHtmlEscaped() + QStringLiteral("</p>"));
    m_noList->setText(empty ? why : QString());
    m_pages->setCurrentIndex(empty ? 1 : 0);
    // Searching is disabled when there is no list, and showEvent then puts the focus on the update
    // button instead.
    m_search->setEnabled(!empty);
    m_source->setText(creditText(m_list.sources()));
    m_found->setText(empty ? QString() : countText(0));
}

void TfrmElencoFarmaci::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        // The default 1220 by 720 size is reduced to fit the screen's free area less a margin, and
        // the window is centred in that area.
        resize(size().boundedTo(room.size() - QSize(40, 60)));
        move(room.center() - rect().center());
    }
    // Opened with a name: its packs are there at once.
    runSearch();
    if (m_search->isEnabled())
        m_search->setFocus();
    else
        m_update->setFocus();
}

void TfrmElencoFarmaci::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // Showing, the dialog hands the focused edit a focus as if reached with Tab where the
    // window is not active yet (Windows), which selects the whole text; what the opener
    // wrote is a start to go on typing after.
    if (visible && m_search->isEnabled())
        m_search->end(false);
}

void TfrmElencoFarmaci::done(int result) {
    // The import writes the list file and reports to this window: it ends first.
    if (importing())
        return;
    // Reached only when no import is running. Esc, the window's close box and the accept in use
    // all go through done.
    QDialog::done(result);
}

void TfrmElencoFarmaci::runSearch() {
    // The search gives pack positions in list order. Making the first row current then fires
    // currentRowChanged, which chooses that pack and shows its equivalents.
    const QList<int> found = m_list.search(m_search->text());
    m_packModel->show(m_list, found);
    m_found->setText(m_list.isEmpty() ? QString() : countText(int(found.size())));
    // An empty result has no row to make current, so the choice and the equivalents are cleared
    // here directly.
    if (found.isEmpty()) {
        choose(-1);
        showEquivalents(-1);
        return;
    }
    m_packs->scrollToTop();
    m_packs->setCurrentIndex(m_packModel->index(0, 0));
}

void TfrmElencoFarmaci::showEquivalents(int pack) {
    const QList<int> group = pack < 0 ? QList<int>() : m_list.equivalents(pack);
    // The group's reference price: every pack of the group carries the same one, where the
    // transparency list names the group.
    QString reference = pack < 0 ? QString() : m_list.pack(pack).referencePrice;
    // When the pack itself carries no reference price, the first pack of the group that has one
    // supplies it. If none has one, the difference column stays empty.
    for (int i = 0; i < group.size() && reference.isEmpty(); ++i)
        reference = m_list.pack(group[i]).referencePrice;
    m_equivalentModel->show(m_list, group, reference);
    // The pack the group was looked up for is shown in bold among its equivalents.
    m_equivalentModel->setMarked(pack);
    m_reference->setText(reference.isEmpty() ? QString()
                                             : QStringLiteral("Prezzo di riferimento SSN: ") +
                                                   reference + QStringLiteral(" €"));
}

void TfrmElencoFarmaci::choose(int pack) {
    m_chosen = pack;
    // Use stays disabled while an import runs, even when a pack is chosen.
    m_use->setEnabled(pack >= 0 && !importing());
}

void TfrmElencoFarmaci::use(int pack) {
    // Positions outside the list, the -1 of an empty row, and any use during an import are
    // ignored.
    if (pack < 0 || pack >= m_list.size() || importing())
        return;
    const aifa::Pack chosen = m_list.pack(pack);
    const QString tagText = trimText(tag());
    // The tag says where the pack goes: farmaci fills the card, and a tag that lineImportOf
    // recognises adds a line. The dialog is accepted either way, even when no callback is set.
    if (tagText == QStringLiteral("farmaci")) {
        if (m_card)
            m_card(chosen);
    } else if (const std::optional<farmaco::LineImport> line = farmaco::lineImportOf(tagText)) {
        if (m_line)
            m_line(*line, farmaco::lineTextOf(chosen));
    }
    accept();
}

void TfrmElencoFarmaci::chooseFolder() {
    if (importing())
        return;
    // Files from the web land in the downloads folder, where there is one.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // The folder dialog opens in the downloads folder when one is known and exists, otherwise in
    // the home folder. Cancelling leaves everything as it was.
    const std::optional<QString> folder = m_services.fileDialog().chooseFolder(
        this, QStringLiteral("Scegliere la cartella con i file scaricati dall'AIFA"),
        !downloads.isEmpty() && QDir(downloads).exists() ? downloads : QDir::homePath());
    if (!folder)
        return;
    m_progress->setValue(0);
    m_progress->show();
    // Every control that could start another import, use a pack, close the window or search stays
    // disabled until finishImport.
    for (QWidget* w : {static_cast<QWidget*>(m_update), static_cast<QWidget*>(m_use),
                       static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_search)})
        w->setEnabled(false);
    const QString listPath = m_services.path(QString::fromLatin1(aifa::listFileName));
    // The worker takes copies of the folder and the list path. It touches no widget and only emits
    // signals, which the queued connections deliver on the window's thread.
    m_import.reset(QThread::create([this, from = *folder, listPath] {
        int shown = -1;
        const aifa::ImportOutcome outcome =
            aifa::importFolder(from, listPath, [this, &shown](qint64 done, qint64 total) {
                // The percentage is bytes done over total, clamped to 0..100, and 0 when the total
                // is unknown. Example: 3 of 8 gives 37.
                const int percent =
                    total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : 0;
                // A percentage is emitted only when it changes, so at most 101 progress signals
                // reach the window however often the import reports.
                if (percent != shown) {
                    shown = percent;
                    emit importProgressed(percent);
                }
            });
        // This is the thread's last step, so the wait in finishImport returns as soon as the
        // thread ends.
        emit importEnded(outcome.ok, outcome.message);
    }));
    m_import->start();
}

void TfrmElencoFarmaci::finishImport(bool ok, const QString& message) {
    if (m_import) {
        m_import->wait();
        // m_import is reset before runSearch, so importing() is false when the new current row
        // calls choose, and Use can be enabled again.
        m_import.reset();
    }
    m_progress->hide();
    m_update->setEnabled(true);
    m_close->setEnabled(true);
    // On success, the new list file is loaded. On failure, the old list stays, and searching comes
    // back only if that list is not empty.
    if (ok)
        loadList();
    else
        m_search->setEnabled(!m_list.isEmpty());
    // The search runs again over whichever list is now loaded, with the text already typed.
    runSearch();
    m_services.messages().show(this, ok ? MessageKind::Information : MessageKind::Warning, message);
    if (m_search->isEnabled())
        m_search->setFocus();
}

} // namespace tarvola
