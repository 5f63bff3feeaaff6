// The contents of the patient card's sections: the grids of personal data and anamnesis,
// the clinical analyses, the pages of services, the therapies and the clinical folder.
#include "pazienti/tfrmpazienti.h"

#include "archive/typingrules.h"
#include "pazienti/pazienterecord.h"
#include "pazienti/pazientiform.h"
#include "pazienti/provincepicker.h"
#include "pazienti/tfrmanteprimadentale.h"
#include "pazienti/tfrmstampadentale.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QComboBox>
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

// The personal data on a grid of twelve columns: each row's fields and their widths.
const QList<QList<std::pair<const char*, int>>> personalRows{
    {{"Cognome", 6}, {"Nome", 6}},
    {{"CodFisc", 4}, {"Sesso", 1}, {"DataNasc", 3}, {"Iva", 4}},
    {{"ComuneNasc", 5}, {"ProvNasc", 2}, {"Professione", 5}},
    {{"Indirizzo", 5}, {"Cap", 2}, {"ComuneRes", 3}, {"ProvRes", 2}},
    {{"TelCasa", 3}, {"TelUff", 3}, {"TelCel", 3}, {"Fax", 3}},
    {{"Recapito", 5}, {"Email", 7}},
    {{"Orari", 12}},
    {{"Iban", 6}, {"Intestatario", 6}},
    {{"Carta", 5}, {"ScadeCarta", 2}, {"Pagamento", 5}},
    {{"Medico", 4}, {"Tessera", 3}, {"Note", 5}},
    {{"Privacy", 8}},
};

// The anamnesis uses the same twelve-column grid, and here every row's widths add up to twelve, so
// each row fills the panel.
const QList<QList<std::pair<const char*, int>>> anamnesisRows{
    {{"Peso", 3}, {"Altezza", 3}, {"Gruppo", 3}, {"Asl", 3}},
    {{"Disfunzioni", 6}, {"Protesi", 6}},
    {{"Handicap", 6}, {"Interventi", 6}},
    {{"Vaccinazioni", 12}},
    {{"Malattie", 12}},
    {{"Patologie", 12}},
    {{"Terapie", 12}},
    {{"Farmaci", 12}},
    {{"Allergie", 12}},
    {{"Raccomandazioni", 12}},
};

// The small check buttons beside their edits: button, picture, edit.
struct SideButton {
    // Object name of the button placed beside the edit.
    const char* button;
    // Picture name handed to makeCommand.
    const char* icon;
    // The card field whose cell receives the button.
    const char* field;
};
// Buttons join their field's cell in this order. CodFisc is matched twice, so it shows the verify
// button before the compute one. None of these buttons is connected to a slot here.
constexpr SideButton sideButtons[] = {
    {"btnCodFisc", "verifica", "CodFisc"}, {"btnCalcolaCodFisc", "calcola", "CodFisc"},
    {"btnIva", "verifica", "Iva"},         {"btnEmail", "email", "Email"},
    {"btnIvaMan", "iban", "Iban"},         {"btnCarta", "carta", "Carta"},
};

// Returns the field names in the list's record order; buildPersonal and buildAnamnesis pass them
// as the keyboard order of their grid.
QStringList fieldsOf(const QList<paziente::FormField>& list) {
    QStringList fields;
    for (const paziente::FormField& f : list)
        fields << f.field;
    return fields;
}

} // namespace

// Lays out the rows on twelve equal columns, each record row taking two grid rows with the caption
// above the control, and each field spanning its given width from the left. The controls are then
// chained in the given order for Enter and Tab, which can differ from their placement on screen.
QWidget* TfrmPazienti::buildFieldGrid(const QList<QList<std::pair<const char*, int>>>& rows,
                                      const QStringList& order) {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(1);
    // Equal stretch turns a span into a share of the width: a span of 6 is half the panel, 3 a
    // quarter.
    for (int c = 0; c < 12; ++c)
        grid->setColumnStretch(c, 1);
    // Captions come from both field lists, so the same builder serves personal data and anamnesis;
    // a field with no caption gets an empty label.
    QHash<QString, QString> captions;
    for (const auto& f : paziente::personalFields() + paziente::anamnesisFields())
        captions.insert(f.field, f.caption);
    const RecordLayout& layout = paziente::layout();

    for (int r = 0; r < rows.size(); ++r) {
        int column = 0;
        for (const auto& [name, span] : rows[r]) {
            const QString field = QString::fromLatin1(name);
            // Every name in rows must be a field of the card layout, since the edit's maximum
            // length is that field's capacity there.
            const int capacity = layout.at(layout.indexOf(field)).capacity;
            QWidget* control = nullptr;
            // ProvNasc and ProvRes get a province picker instead of an edit; the picker caps its
            // own text at two characters, so capacity is not applied to it.
            if (field.startsWith(QStringLiteral("Prov"))) {
                auto* picker = named(new QComboBox(panel), editName(field));
                makeProvincePicker(picker);
                control = picker;
            } else {
                auto* edit = named(new QLineEdit(panel), editName(field));
                edit->setMaxLength(capacity);
                control = edit;
            }
            // Both kinds of control are named txt plus the field and get a focus frame named eff
            // plus the field.
            attachFocusFrame(control, QStringLiteral("eff") + field);
            auto* caption = new QLabel(captions.value(field), panel);
            caption->setBuddy(control);
            auto* cell = new QHBoxLayout;
            cell->setSpacing(3);
            cell->addWidget(control, 1);
            // A field may collect several side buttons, all to the right of its control, which
            // alone takes the cell's stretch.
            for (const SideButton& b : sideButtons) {
                if (field == QLatin1String(b.field))
                    cell->addWidget(makeCommand(QString::fromLatin1(b.button),
                                                QString::fromLatin1(b.icon), QString(), panel));
            }
            // The privacy field gets a text button that opens the privacy form, kept out of focus
            // and default handling like textButton's.
            if (field == QStringLiteral("Privacy")) {
                auto* privacy = named(new QPushButton(QStringLiteral("Modulo Privacy"), panel),
                                      QStringLiteral("btnPrivacy"));
                privacy->setAutoDefault(false);
                privacy->setFocusPolicy(Qt::NoFocus);
                connect(privacy, &QPushButton::clicked, this, &TfrmPazienti::openPrivacy);
                cell->addSpacing(8);
                cell->addWidget(privacy);
            }
            // For example, with r = 1: CodFisc spans columns 0-3, Sesso column 4, DataNasc 5-7 and
            // Iva 8-11, with captions on grid row 2 and controls on grid row 3.
            grid->addWidget(caption, 2 * r, column, 1, span);
            grid->addLayout(cell, 2 * r + 1, column, 1, span);
            column += span;
        }
        // Only the control rows get a minimum height; caption rows stay as tall as their text.
        grid->setRowMinimumHeight(2 * r + 1, 30);
    }
    // The stretch goes to the first unused grid row, 22 for the eleven personal rows, so spare
    // height collects below the fields instead of spreading them apart.
    grid->setRowStretch(2 * int(rows.size()), 1);

    // Controls are found again by their txt names, pickers included, and Enter and Tab both walk
    // them in the given order.
    QList<QWidget*> chain;
    for (const QString& field : order)
        chain << panel->findChild<QWidget*>(editName(field));
    installEnterOrder(chain);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    return panel;
}

QWidget* TfrmPazienti::buildPersonal() {
    QWidget* panel = buildFieldGrid(personalRows, fieldsOf(paziente::personalFields()));
    // These lookups rely on buildFieldGrid having named each edit txt plus the field. Tax code,
    // sex and IBAN share one tidying setting while typing; the e-mail edit below uses the other
    // one.
    for (const char* name : {"txtCodFisc", "txtSesso", "txtIban"})
        tidyWhileTyping(panel->findChild<QLineEdit*>(QString::fromLatin1(name)), true);
    auto* email = panel->findChild<QLineEdit*>(QStringLiteral("txtEmail"));
    tidyWhileTyping(email, false);
    // The e-mail address is tidied while typing and once more when editing finishes.
    connect(email, &QLineEdit::editingFinished, email, [email] { tidyText(email, false); });
    for (const char* name : {"txtCarta", "txtIva"})
        acceptDigitsOnly(panel->findChild<QLineEdit*>(QString::fromLatin1(name)));
    auto* surname = panel->findChild<QLineEdit*>(QStringLiteral("txtCognome"));
    // One bold copy of the surname's font is shared by surname and name.
    QFont bold = surname->font();
    bold.setBold(true);
    surname->setFont(bold);
    panel->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setFont(bold);
    return panel;
}

QWidget* TfrmPazienti::buildAnamnesis() {
    QWidget* panel = buildFieldGrid(anamnesisRows, fieldsOf(paziente::anamnesisFields()));
    // Weight, height and group are short values, so they sit centred in their edits.
    for (const char* name : {"txtPeso", "txtAltezza", "txtGruppo"})
        panel->findChild<QLineEdit*>(QString::fromLatin1(name))->setAlignment(Qt::AlignCenter);
    return panel;
}

// Builds thirty-two numbered lines for analysis results, in four blocks of eight, with preview and
// print buttons below.
QWidget* TfrmPazienti::buildAnalyses() {
    auto* panel = new QWidget;
    auto* intro = new QLabel(QStringLiteral("Utilizzare i campi di testo per annotare gli esiti "
                                            "delle analisi cliniche più importanti relative al "
                                            "paziente."),
                             panel);
    intro->setWordWrap(true);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // Column 2 holds nothing: it is the stretching gap between the left block (columns 0-1) and
    // the right one (columns 3-4).
    grid->setColumnMinimumWidth(2, 40);
    grid->setColumnStretch(2, 1);
    QList<QWidget*> chain;
    for (int i = 1; i <= paziente::analysisLines; ++i) {
        // Four blocks of eight: 1-8 left, 9-16 right, then 17-24 left and 25-32 right below.
        const int block = (i - 1) / 8;
        // For example, i = 12 gives block 1, row 3, column 3, and i = 20 gives block 2, row 9 + 3
        // = 12, column 0.
        const int row = (block / 2) * 9 + (i - 1) % 8;
        const int column = (block % 2) * 3;
        auto* number = new QLabel(QStringLiteral("%1.").arg(i), panel);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = named(new QLineEdit(panel), editName(runName(QStringLiteral("Dente"), i)));
        edit->setMaxLength(250);
        edit->setFixedWidth(275);
        number->setBuddy(edit);
        grid->addWidget(number, row, column);
        grid->addWidget(edit, row, column + 1);
        chain << edit;
    }
    // Grid row 8 is never filled; this keeps a 12-pixel gap between the upper and lower blocks.
    grid->setRowMinimumHeight(8, 12);
    // Keyboard order follows the line numbers, so it runs down the upper left block, then the
    // upper right, then the lower blocks in the same way.
    installEnterOrder(chain);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    auto* preview =
        textButton(panel, QStringLiteral("btnAnteprimaDentale"), QStringLiteral("Anteprima"));
    auto* print = textButton(panel, QStringLiteral("btnStampaDentale"), QStringLiteral("Stampa"));
    // Each click builds a fresh modal window on m_services, which is destroyed once exec returns.
    connect(preview, &QPushButton::clicked, this, [this] {
        TfrmAnteprimaDentale window(m_services, this);
        window.exec();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        TfrmStampaDentale window(m_services, this);
        window.exec();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(print);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    return panel;
}

// A page of rows of four columns (services or therapies), rows first to first + rows - 1:
// the column captions, then each row's edits in Tab order.
QWidget* TfrmPazienti::buildRows(const QString& name, int rows, int first, bool services) {
    auto* page = named(new QWidget, name);
    const QList<paziente::RowColumn>& columns =
        services ? paziente::serviceColumns() : paziente::therapyColumns();
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(2, 1);
    // Fixed widths per column: the start date, the time for services or the end date for
    // therapies, none for the text column, which takes the stretch, and the amount. The columns
    // may number at most four, since widths has four entries.
    const int widths[] = {92, services ? 60 : 92, 0, 96};
    for (int c = 0; c < columns.size(); ++c) {
        auto* caption = new QLabel(columns[c].caption, page);
        // Amounts and costs are right-aligned, free text left, and dates and times centred; the
        // edits below use the same rule.
        caption->setAlignment(c == 3 ? Qt::AlignRight : (c == 2 ? Qt::AlignLeft : Qt::AlignCenter));
        grid->addWidget(caption, 0, c);
    }
    // previous carries over from row to row, so Tab runs across each row's four edits and then on
    // to the next row's first edit.
    QWidget* previous = nullptr;
    for (int n = first; n < first + rows; ++n) {
        for (int c = 0; c < columns.size(); ++c) {
            // Edits are named by absolute row number: with first = 17, the top row's edits carry
            // 17, not 1, and sit on grid row 1 under the captions.
            auto* edit = named(new QLineEdit(page), editName(runName(columns[c].stem, n)));
            edit->setMaxLength(columns[c].capacity);
            if (widths[c])
                edit->setFixedWidth(widths[c]);
            edit->setAlignment(c == 3 ? Qt::AlignRight
                                      : (c == 2 ? Qt::AlignLeft : Qt::AlignCenter));
            grid->addWidget(edit, n - first + 1, c);
            if (previous)
                setTabOrder(previous, edit);
            previous = edit;
        }
    }
    return page;
}

// Six pages of sixteen service rows share one grid cell, so the layout reserves room for the
// largest page and only the visible one shows. Page 1 starts visible, and the label starts at pag.
// 1 / 6.
QWidget* TfrmPazienti::buildServices() {
    auto* panel = new QWidget;
    auto* pages = new QGridLayout;
    for (int p = 1; p <= paziente::servicePages; ++p) {
        QWidget* page =
            buildRows(runName(QStringLiteral("panPrestazioni"), p), paziente::servicePageRows,
                      (p - 1) * paziente::servicePageRows + 1, true);
        page->setParent(panel);
        addHintBackground(page);
        pages->addWidget(page, 0, 0);
        page->setVisible(p == 1);
        // m_pages holds the pages in page order, with page 1 at index 0.
        m_pages << page;
    }
    auto* note = new QLabel(QStringLiteral("P.S. Indicare la data di ogni prestazione nel formato "
                                           "gg/mm/aaaa e l'ora nel formato hh:mm."),
                            panel);
    note->setProperty("note", true);
    auto* back =
        textButton(panel, QStringLiteral("btnIndietroPrest"), QStringLiteral("<<  Indietro"));
    auto* forward =
        textButton(panel, QStringLiteral("btnAvantiPrest"), QStringLiteral("Avanti  >>"));
    m_pageLabel = named(new QLabel(pageText(1), panel), QStringLiteral("lblPagPrest"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(90);
    // Both buttons go through stepServicesPage, with a step of one page back or forward.
    connect(back, &QPushButton::clicked, this, [this] { stepServicesPage(-1); });
    connect(forward, &QPushButton::clicked, this, [this] { stepServicesPage(+1); });
    auto* turn = new QHBoxLayout;
    turn->addStretch();
    turn->addWidget(back);
    turn->addWidget(m_pageLabel);
    turn->addWidget(forward);
    turn->addStretch();

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addLayout(pages);
    layout->addWidget(note);
    layout->addStretch();
    layout->addLayout(turn);
    return panel;
}

QWidget* TfrmPazienti::buildTherapies() {
    auto* panel = new QWidget;
    // All eighteen therapy rows fit on one page starting at row 1, so therapies need no page
    // turning.
    QWidget* rows = buildRows(QStringLiteral("panTerapie"), paziente::therapyRows, 1, false);
    rows->setParent(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(rows);
    layout->addStretch();
    return panel;
}

QWidget* TfrmPazienti::buildFolder() {
    auto* panel = new QWidget;
    auto* picture = named(new ClickableLabel(panel), QStringLiteral("icoCartella"));
    picture->setPixmap(svgPixmap(QStringLiteral(":/images/cartella_clinica.svg"), QSize(200, 162)));
    auto* open = named(new QPushButton(QStringLiteral("Apri cartella"), panel),
                       QStringLiteral("btnCartella"));
    open->setAutoDefault(false);
    open->setMinimumWidth(160);
    // The picture and the button lead to the same openFolder slot.
    connect(picture, &ClickableLabel::clicked, this, &TfrmPazienti::openFolder);
    connect(open, &QPushButton::clicked, this, &TfrmPazienti::openFolder);

    const char* steps[] = {
        "1. Salvare la scheda del paziente in archivio.",
        "2. Fare clic su Apri cartella: si apre la cartella riservata al paziente.",
        "3. Copiare o trascinare nella cartella radiografie, referti e altri documenti.",
    };
    auto* instructions = new QVBoxLayout;
    int n = 1;
    for (const char* step : steps) {
        // n counts from 1, so the three steps are named with 1, 2 and 3 through runName.
        auto* label = named(new QLabel(QString::fromUtf8(step), panel),
                            runName(QStringLiteral("imgIstruzioni"), n++));
        label->setProperty("step", true);
        label->setWordWrap(true);
        addHintBackground(label);
        instructions->addWidget(label);
    }
    auto* decoration = named(new QLabel(panel), QStringLiteral("imgCartellaClinica"));
    decoration->setPixmap(svgPixmap(QStringLiteral(":/images/sez_cartella.svg"), QSize(64, 64)));
    addHintBackground(decoration);

    auto* left = new QVBoxLayout;
    left->addWidget(picture, 0, Qt::AlignHCenter);
    left->addWidget(open, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(left);
    row->addSpacing(40);
    row->addLayout(instructions, 1);
    row->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->addSpacing(30);
    layout->addWidget(decoration, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addLayout(row);
    layout->addStretch();
    return panel;
}

} // namespace tarvola
