/*
 * Builds, for one editor window name, a test station holding that editor's record layout, its
 * archive path inside the station's folder, the field that names a card, and the window itself. It
 * also lets tests fill that archive with cards named from a list. Any name other than the first
 * three falls through to the prescriptions editor, which is also opened on its archive year right
 * after it is built.
 */
#include "support/editors.h"

#include "archive/archivefile.h"
#include "farmaci/farmacorecord.h"
#include "farmaci/tfrmfarmaci.h"
#include "pazienti/pazienterecord.h"
#include "pazienti/tfrmpazienti.h"
#include "prescrizioni/prescrizionerecord.h"
#include "prescrizioni/tfrmprescrizioni.h"
#include "ricette/ricettarecord.h"
#include "ricette/tfrmricette.h"

namespace tarvola::testing {

// A function-local static built once and returned by reference, so every caller shares the same
// list of editor names.
const QStringList& editorNames() {
    static const QStringList names{QStringLiteral("TfrmRicette"), QStringLiteral("TfrmFarmaci"),
                                   QStringLiteral("TfrmPrescrizioni"),
                                   QStringLiteral("TfrmPazienti")};
    return names;
}

EditorStation::EditorStation(const QString& editor) {
    if (editor == QStringLiteral("TfrmRicette")) {
        layout = &ricetta::layout();
        archive = dir.filePath(QStringLiteral("Archivio_Ricette.pro"));
        nameField = QStringLiteral("Assistito");
        window = std::make_unique<TfrmRicette>(fake.services);
    } else if (editor == QStringLiteral("TfrmFarmaci")) {
        layout = &farmaco::layout();
        archive = dir.filePath(QStringLiteral("Farmaci.pro"));
        nameField = QStringLiteral("Farmaco");
        window = std::make_unique<TfrmFarmaci>(fake.services);
    } else if (editor == QStringLiteral("TfrmPazienti")) {
        layout = &paziente::layout();
        archive = dir.filePath(QString::fromLatin1(paziente::archiveName));
        nameField = QStringLiteral("Cognome");
        window = std::make_unique<TfrmPazienti>(fake.services);
    } else {
        // In builds with assertions enabled, only TfrmPrescrizioni may reach this branch.
        Q_ASSERT(editor == QStringLiteral("TfrmPrescrizioni"));
        layout = &prescrizione::layout();
        archive = dir.filePath(QStringLiteral("2024.med"));
        nameField = QStringLiteral("Paziente");
        // Built with new so that openYear can be called on the concrete type before the window
        // takes ownership.
        auto* prescriptions = new TfrmPrescrizioni(fake.services);
        prescriptions->openYear(archive, QStringLiteral("2024"));
        window.reset(prescriptions);
    }
}

void EditorStation::storeNamed(const QStringList& names) const {
    // Appends one card per name, in list order, with only the name field set.
    ArchiveFile file(archive, *layout);
    for (const QString& name : names) {
        Record card(*layout);
        card.setValue(nameField, name);
        file.append(card);
    }
}

} // namespace tarvola::testing
