#pragma once

// The national drug list: every pack on the Italian market, built from the lists that the
// medicines agency (AIFA) publishes as open data (CC BY 4.0), kept in one file of the program
// folder in a compact form of our own that opens in a fraction of the time the import takes.

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tarvola::aifa {

// The list file in the program folder (one file; replaced by renaming a complete new one over it).
inline constexpr const char* listFileName = "ElencoFarmaciAIFA.dat";

// One pack of the national list.
struct Pack {
    QString aic;            // nine digits
    QString name;           // registry DENOMINAZIONE, else the part of "Denominazione e
                            // Confezione" before '*', else the transparency list's "Farmaco"
    QString description;    // registry DESCRIZIONE, else the part after '*', else "Confezione"
    QString holder;         // RAGIONE_SOCIALE / "Titolare AIC" / "Ditta"
    QString form;           // FORMA
    QString atc;            // CODICE_ATC / "ATC"
    QString ingredients;    // PA_ASSOCIATI / "Principio Attivo"
    QString supply;         // FORNITURA: "RR", "RNR", ... (empty in the 13-column registry)
    QString drugClass;      // "A", "H" or "C"
    QString publicPrice;    // "5,63" (comma, two decimals), empty when no amount is given
    QString referencePrice; // the SSN reference price, "5,63", empty when none
    QString note;           // the transparency list's "Nota" remark
    QString group;          // equivalence group code, empty when none
};

// A file the list was built from: for the credit line and the summary.
struct ListSource {
    QString file; // the file's name as it was read
    QString kind; // "Classe A", "Classe H", "Lista di trasparenza", "Registro delle confezioni"
    QDate date;   // null when the file gives none
};

struct DrugListData;

class DrugList {
public:
    DrugList(); // empty
    // The list stored at path. No file: an empty list with no problem. A file that cannot be
    // read or is damaged: an empty list whose problem() says why (Italian, for the user).
    static DrugList load(const QString& path);
    bool isEmpty() const;
    QString problem() const;
    int size() const;
    Pack pack(int index) const;
    // The packs matching what the user typed (every blank-separated word occurs, ignoring case
    // and accents, in name + description, ingredients, holder or ATC; a word of six or more
    // digits matches the beginning of the AIC instead), sorted by name, then description.
    // An empty text: no packs.
    QList<int> search(const QString& typed) const;
    // The packs of the equivalence group of the pack at index (itself included), cheapest
    // first (packs without a price last); empty when the pack has no group.
    QList<int> equivalents(int index) const;
    QList<ListSource> sources() const;

private:
    std::shared_ptr<const DrugListData> d; // cheap to copy
};

// What an import did.
struct ImportOutcome {
    bool ok = false; // false: the list file was left as it was
    QString message; // the summary (packs, files with dates, rows left out and why), or why
                     // nothing changed
};

// Reads every AIFA file in folder recognised by its header, joins the packs by AIC and writes
// the new list to listPath (to a file beside it, renamed over the old one once complete).
// progress(done, total) is called from the calling thread now and then (bytes read);
// it may be empty. Safe to run on a worker thread.
ImportOutcome importFolder(const QString& folder, const QString& listPath,
                           const std::function<void(qint64 done, qint64 total)>& progress = {});

// "Prezzo €"-style difference text: price minus reference ("1,20", "-0,35"), empty when either
// is empty.
QString priceDifference(const QString& price, const QString& reference);

} // namespace tarvola::aifa
