/*
 * Edits one patient card on top of the generic archive editor. pazientiSetup gives that editor the
 * rules it applies to every card: the required surname, the fields kept or emptied on clear and
 * duplicate, the views to bring back, the hints, and the search, print, preview and export hooks.
 * The constructor builds six sections that share one grid cell, then wires the buttons by control
 * name. selectSection keeps m_selectors, m_twins and m_sections in step by index, in sectionDefs
 * order. The services page on screen is known only from m_pageLabel's text. The privacy holder is
 * read from the settings each time the editor shows and written back when it is left.
 */
#include "pazienti/tfrmpazienti.h"

#include "archive/settings.h"
#include "checks/codicefiscale.h"
#include "checks/computedcode.h"
#include "checks/tfrmcarta.h"
#include "checks/tfrmiban.h"
#include "checks/tfrmpartitaiva.h"
#include "checks/verifica.h"
#include "pazienti/pazienterecord.h"
#include "pazienti/pazientiform.h"
#include "pazienti/placecompleter.h"
#include "pazienti/tfrmexppazienti.h"
#include "pazienti/tfrmexpprestazioni.h"
#include "pazienti/tfrmprivacy.h"
#include "pazienti/tfrmstampaterapia.h"
#include "pazienti/tfrmtrovapazienti.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "report/documentprint.h"
#include "report/reporttemplate.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvola {

using namespace pazientiform;

namespace {

// The views the common operations bring on screen.
const QString personalView = QStringLiteral("sezione01");
// showView matches these names: personalView brings section 1 back, and firstPageView brings back
// page 1 of the services.
const QString firstPageView = QStringLiteral("pagina01");

// One section: the names of its selector button and of its highlighted label, its icon resource,
// its caption, its title, and the control that takes focus when it is chosen.
struct SectionDef {
    const char* selector;
    const char* twin;
    const char* icon;
    const char* caption;
    const char* title;
    const char* focus;
};

// The six sections, in the selector's order.
constexpr SectionDef sectionDefs[] = {
    {"cmdAnagrafe", "tmpAnagrafe", "sez_anagrafe", "Anagrafe", "INFORMAZIONI ANAGRAFICHE",
     "txtCognome"},
    {"cmdAnamnesi", "tmpAnamnesi", "sez_anamnesi", "Anamnesi", "ANAMNESI MEDICA", "txtPeso"},
    {"cmdDentale", "tmpDentale", "sez_analisi", "Analisi", "ANALISI CLINICHE", "txtDente01"},
    {"cmdPrestazioni", "tmpPrestazioni", "sez_prestazioni", "Prestazioni", "PRESTAZIONI ESEGUITE",
     "txtDataPrest01"},
    {"cmdTerapie", "tmpTerapie", "sez_terapie", "Terapie", "STORICO TERAPIE", "txtInizioTerap01"},
    {"cmdLastre", "tmpLastre", "sez_cartella", "Cartella", "CARTELLA CLINICA", "btnCartella"},
};
// Six entries; each loop over sectionCount indexes m_selectors, m_twins, m_sections and m_titles
// with the same i as sectionDefs.
constexpr int sectionCount = int(std::size(sectionDefs));

// What the privacy window's patient block gets from the card: its control, the fields.
struct PrivacyValue {
    // Object name of the control in TfrmPrivacy that receives the value.
    const char* control;
    QList<const char*> fields; // joined by a blank
};
// For example txtPaziente gets "Cognome Nome" trimmed; with Nome empty, the trailing blank left by
// the join is trimmed away in openPrivacy.
const QList<PrivacyValue> privacyValues{
    {"txtPaziente", {"Cognome", "Nome"}},
    {"txtComuneNasc", {"ComuneNasc"}},
    {"txtProvNasc", {"ProvNasc"}},
    {"txtDataNasc", {"DataNasc"}},
    {"txtComuneRes", {"ComuneRes"}},
    {"txtProvRes", {"ProvRes"}},
    {"txtCapRes", {"Cap"}},
    {"txtIndirizzo", {"Indirizzo"}},
    {"txtCodFisc", {"CodFisc"}},
    {"txtRecapito", {"Recapito"}},
    {"txtPrivacy", {"Privacy"}},
};

// openFolder shows this when the card has no archive position yet.
const QString folderWarning =
    QStringLiteral("Attenzione: l'abbinamento di una cartella ad un paziente può avvenire soltanto "
                   "dopo che la scheda è stata inserita in archivio.");

// Every rule is scoped to #panContenitore. Labels pick a look through the dynamic properties
// title, twin, note and step, which the build methods set to true.
const QString formStyle = QStringLiteral(
    "#panContenitore { background: #ffffff; border: 1px solid #c9d6ea; border-radius: 8px; }"
    "#panContenitore QLabel { color: #26364f; }"
    "#panContenitore QLabel[title=\"true\"] { color: #ffffff; background: #1c56a8; font-weight: "
    "bold;"
    " padding: 4px 10px; border-radius: 4px; }"
    "#panContenitore QLabel[twin=\"true\"] { background: #fff1cf; border: 2px solid #e09a1a; "
    "border-radius: 6px;"
    " color: #8a4b08; font-weight: bold; }"
    "#panContenitore QLineEdit, #panContenitore QComboBox { background: #f7faff;"
    " border: 1px solid #b9cbe6; border-radius: 3px; padding: 2px 4px; }"
    "#panContenitore QLineEdit:focus, #panContenitore QComboBox:focus { background: #fffde8;"
    " border: 1px solid #d89a20; }"
    "#panContenitore QLabel[note=\"true\"] { color: #5a6b85; font-style: italic; }"
    "#panContenitore QLabel[step=\"true\"] { background: #f3f7fd; border: 1px solid #c9d6ea; "
    "border-radius: 6px;"
    " padding: 8px; }");

// The card's field of each datum the codice fiscale is computed from.
QString personalField(checks::PersonalField datum) {
    using enum checks::PersonalField;
    // Maps each datum that codiceFiscaleOf can blame to the card field holding it, so
    // computeTaxCode can focus the right edit.
    constexpr std::pair<checks::PersonalField, const char*> fields[] = {
        {Surname, "Cognome"},
        {Name, "Nome"},
        {Sex, "Sesso"},
        {BirthDate, "DataNasc"},
        {BirthPlace, "ComuneNasc"},
        {BirthProvince, "ProvNasc"},
    };
    for (const auto& [d, field] : fields) {
        if (d == datum)
            return QString::fromLatin1(field);
    }
    // A datum not in the table focuses the surname.
    return QStringLiteral("Cognome");
}

// The rows of services and therapies are named by their row and column ("Prestazione 12 -
// Importo"), the analysis lines by their number; the two province pickers, both captioned
// "Prov.", by what they belong to. The other captions name their fields as they stand.
QString patientFieldLabel(const QString& field) {
    // Returns "<row> <n> - <column>" for the first column whose stem gives runNumber a nonzero n,
    // and empty when none does.
    const auto rowLabel = [&field](const QList<paziente::RowColumn>& columns,
                                   const QString& row) -> QString {
        for (const paziente::RowColumn& c : columns) {
            if (const int n = runNumber(field, c.stem)) {
                QString column = c.caption;
                // Drops one trailing colon from the caption, so "Importo:" gives "Prestazione 12 -
                // Importo".
                column.chop(column.endsWith(u':') ? 1 : 0);
                return QStringLiteral("%1 %2 - %3").arg(row).arg(n).arg(column);
            }
        }
        return {};
    };
    // Services are tried first, then therapies, then the analysis lines and the two province
    // fields. Every other field gets an empty label.
    if (QString label = rowLabel(paziente::serviceColumns(), QStringLiteral("Prestazione"));
        !label.isEmpty())
        return label;
    if (QString label = rowLabel(paziente::therapyColumns(), QStringLiteral("Terapia"));
        !label.isEmpty())
        return label;
    if (const int n = runNumber(field, QStringLiteral("Dente")))
        return QStringLiteral("Analisi clinica %1").arg(n);
    if (field == QStringLiteral("ProvNasc"))
        return QStringLiteral("Prov. di nascita");
    if (field == QStringLiteral("ProvRes"))
        return QStringLiteral("Prov. di residenza");
    return {};
}

// Assembles the settings that RecordEditor applies to this archive. It is called once, from the
// constructor.
EditorSetup pazientiSetup() {
    EditorSetup setup;
    setup.fieldLabel = patientFieldLabel;
    setup.layout = &paziente::layout();
    setup.archiveName = QString::fromLatin1(paziente::archiveName);
    setup.attachmentTag = QStringLiteral("pazienti");
    setup.firstField = QStringLiteral("txtCognome");
    // Saving is refused while Cognome is empty: the message is shown and focus goes to txtCognome.
    setup.required = {{{QStringLiteral("Cognome")},
                       QStringLiteral("txtCognome"),
                       QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il "
                                      "cognome del paziente.")}};
    // The privacy holder is practice-wide, so it survives a clear and stays on each new card.
    setup.keptOnClear = {QStringLiteral("Privacy")};
    // Each money field starts at "0,00", not empty.
    for (const QString& field : paziente::moneyFields())
        setup.startTexts.insert(field, QStringLiteral("0,00"));
    // The attachments go before the archive is opened, the service rows once it opened.
    setup.emptiedOnDuplicate =
        runNames(QStringLiteral("File"), 3) + runNames(QStringLiteral("Desc"), 3);
    setup.emptiedOnDuplicateOnceOpen = paziente::serviceFields();
    // A failed duplicate is reported as an error.
    setup.duplicateFailure = MessageKind::Error;
    setup.viewsOnClear = {personalView, firstPageView};
    setup.viewsOnDuplicate = {personalView};
    setup.viewsOnRefusedSave = {personalView, firstPageView};
    // The nouns for one card and for several cards, used in the editor's common messages.
    setup.commonTexts(QStringLiteral("scheda"), QStringLiteral("schede"));
    // Hints are keyed by control name; every name must match a control the build methods create.
    setup.hint("cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda.");
    setup.hint("cmdDuplica",
               "Prepara la schermata per l'inserimento di una nuova scheda duplicando i "
               "dati correnti.");
    setup.hint("cmdSalva", "Salva la scheda corrente in archivio.");
    setup.hint("cmdTrova", "Trova una scheda in archivio.");
    setup.hint("cmdFile", "Allega file alla scheda corrente.");
    setup.hint("cmdAnteprima", "Visualizza l'anteprima di stampa della scheda corrente.");
    setup.hint("cmdStampa", "Stampa la scheda corrente.");
    setup.hint("btnCodFisc", "Controlla il codice fiscale.");
    setup.hint("btnCalcolaCodFisc", "Calcola il codice fiscale dai dati anagrafici.");
    setup.hint("btnIva", "Controlla il numero di partita IVA.");
    setup.hint("btnEmail", "Invia una e-mail all'indirizzo indicato.");
    setup.hint("btnIvaMan", "Controlla l'IBAN.");
    setup.hint("btnCarta", "Controlla il numero di carta di credito.");
    setup.hint("btnPrivacy", "Stampa il modulo per il consenso al trattamento dei dati personali e "
                             "sensibili.");
    setup.hint("btnAnteprimaDentale",
               "Visualizza l'anteprima di stampa delle analisi cliniche del paziente corrente.");
    setup.hint("btnStampaDentale", "Stampa le analisi cliniche del paziente corrente.");
    setup.hint("btnEsportaPrest",
               "Esporta in un foglio di Excel l'elenco delle prestazioni eseguite a "
               "favore del paziente.");
    setup.hint("btnStampaTerapie", "Stampa lo storico delle terapie del paziente corrente.");
    setup.hint("btnCartella",
               "Apri la cartella abbinata al paziente per aggiungere o rimuovere documenti.");
    setup.hint("icoCartella", "Apri cartella abbinata al paziente.");
    EditorFrame frame;
    frame.caption = QStringLiteral("Archivio Pazienti");
    frame.helpTopic = help::TopicId::Pazienti;
    // Search recalls a TfrmTrovaPazienti window under the key "pazienti".
    frame.search = recallWindow<TfrmTrovaPazienti>(QStringLiteral("pazienti"));
    // The cast holds because this setup is only handed to TfrmPazienti's own constructor.
    frame.print = [](RecordEditor& editor) {
        static_cast<TfrmPazienti&>(editor).printCard(DocumentOutput::Print);
    };
    frame.exportSheet = modalWindow<TfrmExpPazienti>();
    // Preview is given the command's name, icon, caption and action, and prints to the preview
    // instead of the printer.
    frame.preview = {QStringLiteral("cmdAnteprima"), QStringLiteral("anteprima"),
                     QStringLiteral("Anteprima"), [](RecordEditor& editor) {
                         static_cast<TfrmPazienti&>(editor).printCard(DocumentOutput::Preview);
                     }};
    setup.frame = frame;
    return setup;
}

} // namespace

// Order matters. setForm(buildForm()) must come first, because wireChecks and the textChanged
// connections look controls up by name. selectSection(1) needs the lists that buildForm fills.
TfrmPazienti::TfrmPazienti(Services& services, QWidget* parent)
    : RecordEditor(services, pazientiSetup(), parent) {
    setObjectName(QStringLiteral("TfrmPazienti"));
    setForm(buildForm());
    wireChecks();
    bindFields();
    // The section titles follow the surname and name as they are typed.
    for (const char* name : {"txtCognome", "txtNome"})
        connect(findChild<QLineEdit*>(QString::fromLatin1(name)), &QLineEdit::textChanged, this,
                &TfrmPazienti::updateTitles);
    // Titles start without a patient name, since the card is still empty.
    setBareTitles();
    selectSection(1);
}

// Returns the background widget. It holds the centred container with the section selector on the
// left and the six stacked sections on the right.
QWidget* TfrmPazienti::buildForm() {
    auto* background = named(new QWidget, QStringLiteral("panSfondo"));
    auto* box = named(new QFrame(background), QStringLiteral("panContenitore"));
    box->setStyleSheet(formStyle);
    // Combined with the Fixed horizontal policy set below, the container is exactly 995 wide and
    // at most 692 tall.
    box->setMaximumSize(995, 692);
    box->setMinimumWidth(995);
    addHintBackground(background);
    addHintBackground(box);

    // The selector down the left: each button with its highlighted twin in the same place.
    auto* selector = new QVBoxLayout;
    selector->setSpacing(6);
    // Each section gets a button and a label of the same size in one grid cell. The chosen section
    // shows its label; the others show their buttons.
    for (int i = 0; i < sectionCount; ++i) {
        const SectionDef& d = sectionDefs[i];
        auto* button = makeCommand(QString::fromLatin1(d.selector), QString::fromLatin1(d.icon),
                                   QString::fromLatin1(d.caption), box);
        // The twin below has the same fixed size, so the two swap in place without moving the
        // column.
        button->setFixedSize(104, 66);
        // No tooltip or status-line hint, but screen readers name the section it shows.
        button->setAccessibleName(QString::fromLatin1(d.caption));
        button->setAccessibleDescription(
            QStringLiteral("Mostra la sezione %1").arg(QString::fromLatin1(d.caption)));
        auto* twin = named(new QLabel(box), QString::fromLatin1(d.twin));
        twin->setProperty("twin", true);
        twin->setAlignment(Qt::AlignCenter);
        // Rich text draws the 32×32 icon resource above the caption, copying the button's face.
        twin->setText(
            QStringLiteral("<img src=\":/images/%1.svg\" width=\"32\" height=\"32\"><br>%2")
                .arg(QString::fromLatin1(d.icon), QString::fromLatin1(d.caption)));
        twin->setFixedSize(104, 66);
        // Starts hidden: selectSection decides which twin shows.
        twin->hide();
        addHintBackground(twin);
        auto* cell = new QGridLayout;
        cell->addWidget(button, 0, 0);
        cell->addWidget(twin, 0, 0);
        selector->addLayout(cell);
        m_selectors << button;
        m_twins << twin;
        // i is captured by value; section numbers are 1-based, so button i shows section i + 1.
        connect(button, &QToolButton::clicked, this, [this, i] { selectSection(i + 1); });
    }
    // Keeps the buttons packed at the top.
    selector->addStretch();

    // Must follow sectionDefs' order: buildSection appends to m_sections and m_titles in call
    // order.
    QWidget* contents[] = {buildPersonal(), buildAnamnesis(), buildAnalyses(),
                           buildServices(), buildTherapies(), buildFolder()};
    auto* stack = new QGridLayout;
    for (int i = 0; i < sectionCount; ++i) {
        // Only the services section (index 3) gets an Esporta button in its header, and only the
        // therapies section (index 4) gets a Stampa button. wireChecks finds these by name.
        QWidget* corner = nullptr;
        if (i == 3)
            corner = textButton(box, QStringLiteral("btnEsportaPrest"), QStringLiteral("Esporta"));
        else if (i == 4)
            corner = textButton(box, QStringLiteral("btnStampaTerapie"), QStringLiteral("Stampa"));
        QFrame* section = buildSection(i + 1, contents[i], corner);
        section->setParent(box);
        // All sections sit in cell (0, 0) and overlap; only the first starts visible.
        stack->addWidget(section, 0, 0);
        section->setVisible(i == 0);
    }

    auto* inner = new QHBoxLayout(box);
    inner->setContentsMargins(12, 12, 16, 10);
    inner->setSpacing(14);
    inner->addLayout(selector);
    // Stretch 1 gives the section stack all the width the selector does not use.
    inner->addLayout(stack, 1);

    // Centred, and as tall as the screen allows up to its full height, so that a laptop
    // screen shows it whole without scrolling.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* outer = new QGridLayout(background);
    outer->setContentsMargins(12, 8, 12, 8);
    outer->addWidget(box, 1, 1);
    outer->setRowStretch(0, 1);
    // The middle row's weight of 1000 against 1 gives the container nearly all the spare height,
    // up to its maximum. Columns 0 and 2 share the spare width, which centres it.
    outer->setRowStretch(1, 1000);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    return background;
}

// Wraps contents under a title bar named lblTitoloSez<number>, with the optional corner widget at
// the right, in a frame named panSezione<number>.
QFrame* TfrmPazienti::buildSection(int number, QWidget* contents, QWidget* corner) {
    auto* section = named(new QFrame, runName(QStringLiteral("panSezione"), number));
    addHintBackground(section);
    auto* title = named(new QLabel(section), runName(QStringLiteral("lblTitoloSez"), number));
    title->setProperty("title", true);
    m_titles << title;
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    // The corner button was created on the container, so it is moved into this section's header.
    if (corner) {
        corner->setParent(section);
        head->addWidget(corner);
    }
    contents->setParent(section);
    addHintBackground(contents);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(head);
    layout->addWidget(contents, 1);
    m_sections << section;
    return section;
}

// Connects the check, compute, e-mail and export buttons. The controls must already exist, since
// each one is found by name.
void TfrmPazienti::wireChecks() {
    // Looks the button up with command() and connects its clicked signal to the action.
    const auto clicked = [this](const char* name, auto action) {
        connect(command(QString::fromLatin1(name)), &QToolButton::clicked, this, action);
    };
    clicked("btnCodFisc", [this] { openTaxCodeCheck(m_services, this, trimmedField("CodFisc")); });
    clicked("btnCalcolaCodFisc", [this] { computeTaxCode(); });
    command(QStringLiteral("btnCalcolaCodFisc"))
        ->setAccessibleName(QStringLiteral("Calcola il codice fiscale"));
    // Picking a town writes its name, and its province where none is chosen yet.
    for (const auto& [field, province, withCeased] :
         {std::tuple{"ComuneNasc", "ProvNasc", true}, std::tuple{"ComuneRes", "ProvRes", false}}) {
        auto* edit = findChild<QLineEdit*>(editName(QString::fromLatin1(field)));
        attachPlaceCompleter(edit, withCeased,
                             [this, field, province](const QString& name, const QString& prov) {
                                 setFieldText(QString::fromLatin1(field), name);
                                 // Leaves a province the user already chose untouched.
                                 if (trimmedField(province).isEmpty())
                                     setFieldText(QString::fromLatin1(province), prov);
                             });
    }
    // The VAT, IBAN and card checks each open their own modal window, seeded with the trimmed
    // field.
    clicked("btnIva", [this] {
        TfrmPartitaIva window(m_services, this);
        window.setCode(trimmedField("Iva"));
        window.exec();
    });
    clicked("btnIvaMan", [this] {
        TfrmIban window(m_services, this);
        window.setCode(trimmedField("Iban"));
        window.exec();
    });
    clicked("btnCarta", [this] {
        TfrmCarta window(m_services, this);
        window.setCode(trimmedField("Carta"));
        window.exec();
    });
    clicked("btnEmail", [this] { writeEmail(); });
    // These two are QPushButtons made by textButton in buildForm, so findChild is used, not
    // command().
    connect(findChild<QPushButton*>(QStringLiteral("btnEsportaPrest")), &QPushButton::clicked, this,
            [this] {
                TfrmExpPrestazioni window(m_services, this);
                window.exec();
            });
    connect(findChild<QPushButton*>(QStringLiteral("btnStampaTerapie")), &QPushButton::clicked,
            this, [this] {
                TfrmStampaTerapia window(m_services, this);
                window.exec();
            });
}

// Returns the trimmed text of a card field, looked up by field name.
QString TfrmPazienti::trimmedField(const char* field) const {
    return trimText(fieldText(QString::fromLatin1(field)));
}

// Sends the six personal fields and today's date to codiceFiscaleOf. If they yield a problem, it
// warns and focuses the blamed field. Otherwise it compares the result with the typed code.
void TfrmPazienti::computeTaxCode() {
    const checks::ComputedCode result = checks::codiceFiscaleOf(
        {fieldText(QStringLiteral("Cognome")), fieldText(QStringLiteral("Nome")),
         fieldText(QStringLiteral("Sesso")), fieldText(QStringLiteral("DataNasc")),
         fieldText(QStringLiteral("ComuneNasc")), fieldText(QStringLiteral("ProvNasc"))},
        m_services.clock().today());
    if (!result.problem.isEmpty()) {
        m_services.messages().warning(this, result.problem);
        focusControl(editName(personalField(result.focus)));
        return;
    }
    // Three cases. An empty field takes the computed code. A typed code (uppercased) accepted by
    // codiceFiscaleBelongs only gets a confirmation. Any other is replaced only if the user
    // answers Yes.
    const QString& computed = result.code;
    const QString typed = trimmedField("CodFisc").toUpper();
    if (typed.isEmpty()) {
        setFieldText(QStringLiteral("CodFisc"), computed);
    } else if (checks::codiceFiscaleBelongs(typed, computed)) {
        m_services.messages().information(
            this, QStringLiteral("Il codice fiscale corrisponde ai dati anagrafici."));
    } else if (m_services.messages().ask(
                   this, QStringLiteral("Il codice fiscale indicato (%1) non corrisponde ai dati "
                                        "anagrafici, da cui risulta %2.\r\n\r\nSostituirlo con "
                                        "il codice calcolato?")
                             .arg(typed, computed)) == Answer::Yes) {
        setFieldText(QStringLiteral("CodFisc"), computed);
    }
}

// Returns the 1-based number of the first section not hidden, or 0 if every section is hidden.
int TfrmPazienti::section() const {
    for (int i = 0; i < m_sections.size(); ++i) {
        if (!m_sections[i]->isHidden())
            return i + 1;
    }
    return 0;
}

// The page is read back from the label. If its trimmed text equals pageText(p) for no p from 1 to
// servicePages, the result is 0.
int TfrmPazienti::servicesPage() const {
    for (int p = 1; p <= paziente::servicePages; ++p) {
        if (trimText(m_pageLabel->text()) == pageText(p))
            return p;
    }
    return 0;
}

// Expects number from 1 to 6. It swaps button and twin for the chosen section and shows only that
// section.
void TfrmPazienti::selectSection(int number) {
    for (int i = 0; i < sectionCount; ++i) {
        const bool chosen = i + 1 == number;
        m_selectors[i]->setVisible(!chosen);
        m_twins[i]->setVisible(chosen);
        m_sections[i]->setVisible(chosen);
    }
    // Entering the services section always starts from page 1.
    if (number == 4)
        showServicesPage(1);
    focusControl(QString::fromLatin1(sectionDefs[number - 1].focus));
}

// Shows the page at index page − 1 and hides the others, then writes pageText(page) into the label
// that servicesPage reads.
void TfrmPazienti::showServicesPage(int page) {
    for (int p = 1; p <= m_pages.size(); ++p)
        m_pages[p - 1]->setVisible(p == page);
    m_pageLabel->setText(pageText(page));
}

// Moves by step pages only while it stays inside 1 to servicePages. For example, step +1 on the
// last page does nothing. Nothing happens either when the current page can't be read (0).
void TfrmPazienti::stepServicesPage(int step) {
    const int page = servicesPage() + step;
    if (servicesPage() > 0 && page >= 1 && page <= paziente::servicePages)
        showServicesPage(page);
}

// Views other than the two names above are ignored.
void TfrmPazienti::showView(const QString& view) {
    if (view == personalView)
        selectSection(1);
    else if (view == firstPageView)
        showServicesPage(1);
}

// For example "ANAMNESI MEDICA - Rossi Mario": each section's title followed by the trimmed
// surname and name joined by a blank.
void TfrmPazienti::updateTitles() {
    const QString name = trimText(fieldText(QStringLiteral("Cognome"))) + u' ' +
                         trimText(fieldText(QStringLiteral("Nome")));
    for (int i = 0; i < sectionCount; ++i)
        m_titles[i]->setText(QString::fromLatin1(sectionDefs[i].title) + QStringLiteral(" - ") +
                             name);
}

void TfrmPazienti::setBareTitles() {
    for (int i = 0; i < sectionCount; ++i)
        m_titles[i]->setText(QString::fromLatin1(sectionDefs[i].title));
}

// Clears what the generic clear doesn't reach: both province pickers go to no selection, and the
// titles lose the patient's name.
void TfrmPazienti::clearExtras() {
    for (const char* name : {"txtProvNasc", "txtProvRes"})
        findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(-1);
    setBareTitles();
}

// Each time the editor shows, the Privacy field is reloaded from the practice-wide setting.
// keptOnClear then keeps it across cards.
void TfrmPazienti::showing() {
    setFieldText(QStringLiteral("Privacy"),
                 settings::read(m_services.programFolder(), settings::privacyTitolare));
}

// Writes the Privacy field back to the setting. A failed write only raises a warning.
void TfrmPazienti::leaving() {
    if (!settings::write(m_services.programFolder(), settings::privacyTitolare,
                         fieldText(QStringLiteral("Privacy"))))
        m_services.messages().warning(this,
                                      settings::writeFailedMessage(settings::privacyTitolare));
}

// The clinical folder is named by clinicalFolderPrefix plus the card's archive position, so an
// unsaved card (empty position) gets the warning instead.
void TfrmPazienti::openFolder() {
    const QString position = trimText(positionText());
    if (position.isEmpty()) {
        m_services.messages().warning(this, folderWarning);
        return;
    }
    const QString path =
        m_services.path(QString::fromLatin1(paziente::clinicalFolderPrefix) + position);
    // A folder that cannot be made is the shell's to report when it is asked to open it.
    if (!files::makeFolder(path))
        qWarning("cannot create the clinical folder %s", qUtf8Printable(path));
    // The quotes keep a path with blanks as one argument for the shell.
    m_services.shell().open(u'"' + path + u'"');
}

// Opens a quoted mailto: link for the trimmed e-mail field.
void TfrmPazienti::writeEmail() {
    m_services.shell().open(QStringLiteral("\"mailto:") +
                            trimText(fieldText(QStringLiteral("Email"))) + u'"');
}

// Fills the patient block and the date of a TfrmPrivacy window, then runs it modally. The window's
// showEvent then loads only its keyed practice and place rows from the settings, so the values
// filled here stay.
void TfrmPazienti::openPrivacy() {
    TfrmPrivacy window(m_services, this);
    // A control name the window lacks is logged and skipped.
    const auto fill = [&window](const QString& name, const QString& text) {
        if (auto* control = window.findChild<QWidget*>(name))
            textBinding(control).show(text);
        else
            qWarning("TfrmPrivacy: no control %s", qUtf8Printable(name));
    };
    for (const PrivacyValue& v : privacyValues) {
        QStringList parts;
        for (const char* field : v.fields)
            parts << trimText(fieldText(QString::fromLatin1(field)));
        fill(QString::fromLatin1(v.control), trimText(parts.join(u' ')));
    }
    // The form date is today, in the program's dateFormat.
    fill(QStringLiteral("txtData"),
         m_services.clock().today().toString(QString::fromLatin1(dateFormat)));
    window.exec();
}

// Fills the schedaPaziente template. After the fixed title, print row n fills titCampo<n> with its
// caption and txtCampo<n> with each part's leading text followed by the part's trimmed field, for
// n counting up from 1.
void TfrmPazienti::printCard(DocumentOutput output) {
    printDocument(
        m_services, this, report::templates::schedaPaziente,
        [this](report::ReportTemplate& form) {
            form.memo(QStringLiteral("txtTitolo"))
                .setText(QStringLiteral("SCHEDA ANAGRAFICA PAZIENTE"));
            int n = 1;
            for (const paziente::PrintRow& row : paziente::printRows()) {
                QString value;
                for (const auto& [leading, field] : row.parts)
                    value += leading + trimText(fieldText(field));
                form.memo(runName(QStringLiteral("titCampo"), n)).setText(row.caption);
                form.memo(runName(QStringLiteral("txtCampo"), n)).setText(value);
                ++n;
            }
        },
        output);
}

} // namespace tarvola
