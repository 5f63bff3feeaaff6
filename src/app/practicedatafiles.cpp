#include "app/practicedatafiles.h"

#include "app/password.h"
#include "archive/logo.h"
#include "archive/recordlayout.h"
#include "archive/settings.h"
#include "archive/spreadsheet.h"
#include "farmaci/aifalist.h"
#include "farmaci/farmacorecord.h"
#include "pazienti/pazienterecord.h"
#include "pazienti/privacyform.h"
#include "prescrizioni/prescrizionerecord.h"
#include "ricette/ricettarecord.h"

namespace tarvola {

backup::DataFiles practiceDataFiles() {
    // One line a file: a room's new data file reaches the backups by its name here.
    return backup::DataFiles()
        .archive(ricetta::archiveName, ricetta::layout().size())
        .archive(paziente::archiveName, paziente::layout().size())
        .archive(farmaco::archiveName, farmaco::layout().size())
        .archive(u'*' + QString::fromLatin1(prescrizione::yearExtension),
                 prescrizione::layout().size())
        // Any other archive in the folder (a copy kept by hand, one of an earlier version)
        // has always been backed up and restored too: backups made so far may hold one.
        .file(u'*' + QString::fromLatin1(archiveExtension))
        .file(settings::velmoraFile)
        .file(settings::printFile)
        .file(password::storeFile)
        .file(logo::fileName)
        .file(privacy::documentName)
        .file(aifa::listFileName)
        .file(spreadsheetFiles)
        .folder(attachmentsFolder)
        .folder(QString::fromLatin1(paziente::clinicalFolderPrefix) + u'*');
}

} // namespace tarvola
