#pragma once

// Small AIFA files for the tests, written as AIFA writes them: the registry in UTF-8 with
// every field quoted, the lists in Windows-1252 with the euro sign as byte 0x80.

#include "farmaci/aifalist.h"
#include "platform/cp1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

namespace tarvola::testing {

// The folder of AIFA's real files, shared by the project.
inline QString aifaDataFolder() {
    return QDir::cleanPath(QStringLiteral(TARVOLA_SOURCE_DIR "/../shared/data/aifa"));
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fields of a pack, for comparing packs whole: aic, name, description, holder, form,
// ATC, ingredients, regime, class, public price, reference price, note, group.
inline QStringList fieldsOf(const aifa::Pack& p) {
    return {p.aic,    p.name,      p.description, p.holder,         p.form, p.atc,  p.ingredients,
            p.supply, p.drugClass, p.publicPrice, p.referencePrice, p.note, p.group};
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

inline const char* const registryHeader =
    "\"CODICE_AIC\";\"COD_FARMACO\";\"COD_CONFEZIONE\";\"DENOMINAZIONE\";\"DESCRIZIONE\";"
    "\"CODICE_DITTA\";\"RAGIONE_SOCIALE\";\"STATO_AMMINISTRATIVO\";\"TIPO_PROCEDURA\";\"FORMA\";"
    "\"CODICE_ATC\";\"PA_ASSOCIATI\";\"FORNITURA\";\"LINK_FI\";\"LINK_RCP\"";

// One quoted field, its quotes doubled.
inline QByteArray quoted(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

// A row of the 15-column registry.
inline QByteArray registryRow(const QString& aic, const QString& name, const QString& description,
                              const QString& holder, const QString& form, const QString& atc,
                              const QString& ingredients, const QString& supply) {
    const QStringList fields = {aic,
                                aic.left(6),
                                aic.mid(6),
                                name,
                                description,
                                QStringLiteral("1234"),
                                holder,
                                QStringLiteral("Autorizzata"),
                                QStringLiteral("Procedura Nazionale"),
                                form,
                                atc,
                                ingredients,
                                supply,
                                QString(),
                                QString()};
    QByteArrayList out;
    for (const QString& f : fields)
        out << quoted(f);
    return out.join(';');
}

inline QByteArray registryFile(const QList<QByteArray>& rows, const char* lineEnd = "\n") {
    QByteArray out = registryHeader;
    for (const QByteArray& row : rows)
        out += lineEnd + row;
    return out + lineEnd;
}

// The class A list's header, dated (or, for an empty date, as class H lists give none).
inline QByteArray classAHeader(const QString& date) {
    return toCp1252(
               QStringLiteral(
                   "Principio Attivo;Descrizione Gruppo Equivalenza;Denominazione e Confezione;"
                   "Prezzo al pubblico €;Titolare AIC;\"Codice \nAIC\";Codice Gruppo Equivalenza;"
                   "X=in lista di trasparenza Aifa %1;Solo in lista di Regione:;Metri cubi "
                   "ossigeno "))
        .replace("%1", date.toLatin1());
}

inline QByteArray classHHeader() {
    return toCp1252(QStringLiteral(
        "Principio Attivo;Descrizione Gruppo Equivalenza;Denominazione e Confezione;Prezzo al "
        "pubblico €;Prezzo Ex-factory €;Prezzo massimo di cessione €;Titolare AIC;\"Codice "
        "\nAIC\";Codice Gruppo Equivalenza;Metri cubi ossigeno ;;;"));
}

// A class A row: "NAME*pack" and the rest.
inline QByteArray classARow(const QString& ingredient, const QString& nameAndPack,
                            const QString& price, const QString& holder, const QString& aic,
                            const QString& group) {
    return toCp1252(QStringList{ingredient, ingredient.toUpper(), nameAndPack, price, holder, aic,
                                group, QStringLiteral("X"), QString(), QString()}
                        .join(u';'));
}

inline QByteArray classHRow(const QString& ingredient, const QString& nameAndPack,
                            const QString& price, const QString& holder, const QString& aic,
                            const QString& group) {
    return toCp1252(QStringList{ingredient, ingredient.toUpper(), nameAndPack, price,
                                QStringLiteral("1,00"), QStringLiteral("-"), holder, aic, group,
                                QString(), QString(), QString(), QString()}
                        .join(u';'));
}

// The transparency list's header, its public-price column naming the list's date.
inline QByteArray transparencyHeader(const QString& date) {
    return toCp1252(
        QStringLiteral("Principio attivo;Confezione di riferimento;ATC;AIC;Farmaco;Confezione;"
                       "Ditta;Prezzo riferimento SSN;Prezzo Pubblico %1;Differenza;Nota;Codice "
                       "gruppo equivalenza")
            .arg(date));
}

inline QByteArray transparencyRow(const QString& ingredient, const QString& atc, const QString& aic,
                                  const QString& name, const QString& description,
                                  const QString& holder, const QString& reference,
                                  const QString& price, const QString& note, const QString& group) {
    QString pack = description;
    if (pack.contains(u'"'))
        pack = u'"' + QString(pack).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return toCp1252(QStringList{ingredient, QStringLiteral("28 UNITA'"), atc, aic, name, pack,
                                holder, reference + QStringLiteral(" €"),
                                price + QStringLiteral(" €"), QStringLiteral("0,00 €"), note, group}
                        .join(u';'));
}

inline QByteArray lines(const QByteArray& header, const QList<QByteArray>& rows,
                        const char* lineEnd = "\r\n") {
    QByteArray out = header;
    for (const QByteArray& row : rows)
        out += lineEnd + row;
    return out + lineEnd;
}

} // namespace tarvola::testing

namespace tarvola::testing {

// A folder of small AIFA files whose packs show the join: names that say nothing of what
// they are, since files are known by their headers.
//   000000011 ALFAMED     registry, class A (15/12/2020, 4,00) and transparency (15/11/2021,
//                         4,50, reference 3,50, a note): group G1
//   000000023 BETAMED     registry only
//   000000035 ÈPATOFIT    registry only
//   102800017 AMLODIPINA ZETA  registry only, "28" only in its AIC
//   000000047 SOLOLISTA   class A only, group G2
//   000000059 DOPPIO      class A (7,00, G1), transparency (6,00, G1), undated class H
//                         (9,99, HX)
//   000000060 SOLOTRASP   transparency only, group G3
//   000000072 OSPEDALIERO undated class H only
//   000000084 SENZAPREZZO class A without a price ("-"), group G1
inline void writeJoinSources(const QString& folder) {
    const QList<QByteArray> registry = {
        registryRow(u"000000011"_qs, u"ALFAMED"_qs, u"10 MG COMPRESSE 28 COMPRESSE"_qs,
                    u"ALFA S.P.A."_qs, u"COMPRESSA"_qs, u"C08CA01"_qs, u"AMLODIPINA BESILATO"_qs,
                    u"RR"_qs),
        registryRow(u"000000023"_qs, u"BETAMED"_qs, u"5 MG COMPRESSE 14 COMPRESSE"_qs,
                    u"BETA S.R.L."_qs, u"COMPRESSA"_qs, u"C09AA02"_qs, u"ENALAPRIL MALEATO"_qs,
                    u"RNR"_qs),
        registryRow(u"000000035"_qs, u"ÈPATOFIT"_qs, u"150 MG CAPSULE RIGIDE 30 CAPSULE"_qs,
                    u"GAMMA S.R.L."_qs, u"CAPSULA RIGIDA"_qs, u"A05BA03"_qs, u"SILIMARINA"_qs,
                    u"SOP"_qs),
        registryRow(u"102800017"_qs, u"AMLODIPINA ZETA"_qs, u"10 MG COMPRESSE 14 COMPRESSE"_qs,
                    u"ZETA S.P.A."_qs, u"COMPRESSA"_qs, u"C08CA01"_qs, u"AMLODIPINA"_qs, u"RR"_qs)};
    const QList<QByteArray> classA = {
        classARow(u"Amlodipina"_qs, u"ALFAMED*28 cpr 10 mg"_qs, u"4,00"_qs, u"ALFA SpA"_qs,
                  u"000000011"_qs, u"G1"_qs),
        classARow(u"Lorazepam"_qs, u"SOLOLISTA*20 cpr 1 mg"_qs, u"2,50"_qs, u"DELTA Srl"_qs,
                  u"000000047"_qs, u"G2"_qs),
        classARow(u"Amlodipina"_qs, u"DOPPIO*10 cpr"_qs, u"7,00"_qs, u"DOPPIO SpA"_qs,
                  u"000000059"_qs, u"G1"_qs),
        classARow(u"Amlodipina"_qs, u"SENZAPREZZO*28 cpr"_qs, u"-"_qs, u"ETA SpA"_qs,
                  u"000000084"_qs, u"G1"_qs)};
    const QList<QByteArray> transparency = {
        transparencyRow(u"Amlodipina"_qs, u"C08CA01"_qs, u"11"_qs, u"ALFAMED"_qs,
                        u"28 COMPRESSE"_qs, u"ALFA S.P.A."_qs, u"3,50"_qs, u"4,50"_qs,
                        u"In distribuzione diretta da parte delle Regioni"_qs, u"G1"_qs),
        transparencyRow(u"Amlodipina"_qs, u"C08CA01"_qs, u"59"_qs, u"DOPPIO"_qs, u"10 COMPRESSE"_qs,
                        u"DOPPIO S.P.A."_qs, u"3,50"_qs, u"6,00"_qs, QString(), u"G1"_qs),
        transparencyRow(u"Paracetamolo"_qs, u"N02BE01"_qs, u"60"_qs, u"SOLOTRASP"_qs,
                        u"\"500 MG\" 20 COMPRESSE"_qs, u"TRASP S.R.L."_qs, u"1,20"_qs, u"1,50"_qs,
                        QString(), u"G3"_qs)};
    const QList<QByteArray> classH = {classHRow(u"Amlodipina"_qs, u"DOPPIO*10 cpr"_qs, u"9,99"_qs,
                                                u"DOPPIO SpA"_qs, u"000000059"_qs, u"HX"_qs),
                                      classHRow(u"Epoetina"_qs, u"OSPEDALIERO*1 fl 10 ml"_qs,
                                                u"100,00"_qs, u"OSPE SpA"_qs, u"000000072"_qs,
                                                u"HY"_qs)};
    QVERIFY(writeBytes(folder + u"/uno.csv"_qs, registryFile(registry)));
    QVERIFY(writeBytes(folder + u"/due.csv"_qs, lines(classAHeader(u"15/12/2020"_qs), classA)));
    QVERIFY(writeBytes(folder + u"/tre.csv"_qs,
                       lines(transparencyHeader(u"15 Novembre 2021"_qs), transparency)));
    QVERIFY(writeBytes(folder + u"/quattro.txt"_qs, lines(classHHeader(), classH, "\n")));
}

} // namespace tarvola::testing
