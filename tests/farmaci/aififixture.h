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
