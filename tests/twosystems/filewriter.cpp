// Writes one of every kind of file the program keeps into a folder, from fixed input, through
// the program's own code: a card of each archive, both settings files, the password store, a
// spreadsheet export (through the export window) and the consent form. Built for Linux and
// for Windows, so the two builds' files can be compared byte for byte.
// Usage: file_writer <folder>
#include "app/password.h"
#include "archive/archivefile.h"
#include "archive/settings.h"
#include "farmaci/farmacorecord.h"
#include "farmaci/tfrmexpfarmaci.h"
#include "pazienti/pazienterecord.h"
#include "pazienti/privacyform.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "prescrizioni/prescrizionerecord.h"
#include "ricette/ricettarecord.h"
#include "support/reportfakes.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QTest>
#include <QToolButton>

#include <cstdio>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// Texts with what tells two systems apart: accents, the euro sign, blanks at the ends, a
// backslash, braces, a semicolon and a character the code page lacks.
const QString accented = QStringLiteral("Niccolò D'Angelò € ");
const QString awkward = QStringLiteral(" perché {C:\\Documenti;ø} Ω ");

bool appendCard(const QString& folder, const char* name, const RecordLayout& layout) {
    Record card(layout);
    for (qsizetype i = 0; i < layout.fields().size(); ++i)
        card.setAt(i, (i % 2 ? accented : awkward) + QString::number(i));
    try {
        ArchiveFile file(files::join(folder, QString::fromLatin1(name)), layout);
        file.append(card);
        file.append(Record(layout));
        file.close();
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return true;
}

bool writeSettings(const QString& folder) {
    const IniFile velmora(files::join(folder, QString::fromLatin1(settings::velmoraFile)));
    const IniFile print(files::join(folder, QString::fromLatin1(settings::printFile)));
    const IniFile store(files::join(folder, QString::fromLatin1(password::storeFile)));
    return velmora.write(QStringLiteral("Intestazione Studio"), QStringLiteral("Denominazione"),
                         accented) &&
           velmora.write(QStringLiteral("Intestazione Studio"), QStringLiteral("Rigo 2"),
                         awkward) &&
           velmora.write(QStringLiteral("Modulo Privacy"), QStringLiteral("Titolare"),
                         QStringLiteral("Dott.ssa Lucrezia Èrcole")) &&
           velmora.write(QStringLiteral("Intestazione Studio"), QStringLiteral("Denominazione"),
                         QStringLiteral("Studio Medico Perù")) &&
           print.write(QStringLiteral("Ricetta Rossa"), QStringLiteral("Margine Sinistro"),
                       QStringLiteral("-1,5")) &&
           print.write(QStringLiteral("Stampa A4"), QStringLiteral("Carattere"),
                       QStringLiteral("Times New Roman")) &&
           store.write(QString::fromLatin1(password::storeSection),
                       QString::fromLatin1(password::storeKey),
                       password::encode(password::normalized(QStringLiteral("chiave è più"))));
}

bool writeConsentForm(const QString& folder) {
    privacy::Values values;
    values.insert(QStringLiteral("txtStudioDent"), accented);
    values.insert(QStringLiteral("txtPaziente"), awkward);
    values.insert(QStringLiteral("txtComuneNasc"), QStringLiteral("Forlì"));
    values.insert(QStringLiteral("txtDataNasc"), QStringLiteral("29/02/1960"));
    QSaveFile file(files::join(folder, QString::fromLatin1(privacy::documentName)));
    return file.open(QIODevice::WriteOnly) && file.write(privacy::document(values)) >= 0 &&
           files::commitWhole(file);
}

// The drug archive exported as the export window does it, every question answered.
bool exportDrugs(const QString& folder) {
    FakeReportServices fake(folder);
    TfrmExpFarmaci window(fake.services);
    window.show();
    fake.messages.answers = {Answer::Yes, Answer::No};
    auto* button = window.findChild<QToolButton*>(QStringLiteral("cmdEsporta"));
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return QFileInfo::exists(files::join(folder, QStringLiteral("Archivio_Farmaci.xls")));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 || !QDir().mkpath(args[1]))
        return 2;
    const QString folder = args[1];
    const bool ok = appendCard(folder, ricetta::archiveName, ricetta::layout()) &&
                    appendCard(folder, "2026.med", prescrizione::layout()) &&
                    appendCard(folder, paziente::archiveName, paziente::layout()) &&
                    appendCard(folder, farmaco::archiveName, farmaco::layout()) &&
                    writeSettings(folder) && writeConsentForm(folder) && exportDrugs(folder);
    return ok ? 0 : 1;
}
