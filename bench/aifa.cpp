/*
 * Builds a registry of 160 000 packs in the CSV layout of the AIFA lists and puts the three real
 * lists beside it. It then times importing that folder into a list file, loading the list file,
 * searching it and typing into the real list window, each against grep over the registry. Finally
 * it reads the peak memory of a child process that opens the list. The steps must run in order:
 * the registry is written and the lists copied before the import, and the import writes the list
 * file that the load, the window and the child all read.
 */
#include "bench/aifa.h"

#include "bench/measure.h"
#include "bench/random.h"

#include "bench/benchservices.h"
#include "farmaci/aifalist.h"
#include "farmaci/tfrmelencofarmaci.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTableView>
#include <QTextStream>

namespace tarvola::bench {

namespace {

// Both the number of rows written and the smallest list size the load must reach.
constexpr int registryPacks = 160000;
const QString registryName = QStringLiteral("confezioni_fornitura.csv");
// The first entry must be the class A list, since classAics reads it; all three are copied next to
// the registry unchanged.
const QStringList realLists = {QStringLiteral("Classe_A_per_principio_attivo_15-12-2020.csv"),
                               QStringLiteral("Classe_H_per_principio_attivo_2021.csv"),
                               QStringLiteral("Lista_farmaci_equivalenti_2021-11-15.csv")};

// The folder is fixed at build time by the macro; cleanPath folds the "/.." so the path compares
// and prints plainly.
QString aifaData() {
    return QDir::cleanPath(QStringLiteral(TARVOLA_BENCH_SOURCE_DIR "/../shared/data/aifa"));
}

// Doubles any inner quote before wrapping the text, so 5 "MG" becomes "5 ""MG""".
QByteArray quoted(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

// The AIC codes of the class A list: the registry holds them, so the join has work to do.
QStringList classAics() {
    // A missing list stops the benchmark, because without its codes no registry row would join a
    // class A entry.
    QFile file(aifaData() + u'/' + realLists.front());
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no class A list in %1").arg(aifaData()));
    QStringList aics;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(';');
        // Only lines whose sixth field trims to nine characters are taken, which drops the header
        // and blank or short lines.
        if (fields.size() >= 6 && fields[5].trimmed().size() == 9)
            aics << QString::fromLatin1(fields[5].trimmed());
    }
    return aics;
}

// What the pack holds, by its form: "28 COMPRESSE", "1 FLACONE".
QString plural(const QString& form) {
    // startsWith lets every variant count: "COMPRESSA RIVESTITA CON FILM" gives COMPRESSE, and any
    // form not listed gives FLACONE.
    if (form.startsWith(u"COMPRESSA"_qs))
        return QStringLiteral("COMPRESSE");
    if (form.startsWith(u"CAPSULA"_qs))
        return QStringLiteral("CAPSULE");
    if (form.startsWith(u"CREMA"_qs))
        return QStringLiteral("TUBO DA 30 G");
    return QStringLiteral("FLACONE");
}

// A registry in AIFA's exact format: every field quoted, 15 columns, links included (they
// make most of the real file's 82 MB).
void writeRegistry(const QString& path) {
    // A fixed seed makes every run write the same registry, so timings from different runs
    // compare.
    Random random(20211115);
    const QStringList stems = {u"AMLO"_qs,  u"ATOR"_qs,  u"PARA"_qs,  u"IBU"_qs,    u"OMEPRA"_qs,
                               u"LANSO"_qs, u"RAMI"_qs,  u"ENALA"_qs, u"METFOR"_qs, u"SIMVA"_qs,
                               u"LORA"_qs,  u"DIAZE"_qs, u"AMOXI"_qs, u"CLARI"_qs,  u"LEVO"_qs,
                               u"CETI"_qs,  u"BISO"_qs,  u"VALSA"_qs, u"FURO"_qs,   u"TAMSU"_qs};
    const QStringList endings = {u"DIPINA"_qs,  u"STATINA"_qs, u"CETAMOLO"_qs,  u"PROFENE"_qs,
                                 u"ZOLO"_qs,    u"PRIL"_qs,    u"MINA"_qs,      u"ZEPAM"_qs,
                                 u"CILLINA"_qs, u"MICINA"_qs,  u"FLOXACINA"_qs, u"LOLO"_qs,
                                 u"RTAN"_qs,    u"SEMIDE"_qs,  u"LOSINA"_qs};
    const QStringList brands = {u"TEVA"_qs,   u"MYLAN"_qs,   u"SANDOZ"_qs,    u"DOC"_qs,
                                u"EG"_qs,     u"ZENTIVA"_qs, u"AUROBINDO"_qs, u"KRKA"_qs,
                                u"ACCORD"_qs, u"ALMUS"_qs,   u"ABC"_qs,       u"HEXAL"_qs};
    const QStringList holders = {u"TEVA ITALIA S.R.L."_qs,
                                 u"MYLAN S.P.A."_qs,
                                 u"SANDOZ S.P.A."_qs,
                                 u"DOC GENERICI S.R.L."_qs,
                                 u"EG S.P.A."_qs,
                                 u"ZENTIVA ITALIA S.R.L."_qs,
                                 u"AUROBINDO PHARMA (ITALIA) S.R.L."_qs,
                                 u"KRKA D.D. NOVO MESTO"_qs,
                                 u"ACCORD HEALTHCARE ITALIA S.R.L."_qs,
                                 u"PFIZER ITALIA S.R.L."_qs,
                                 u"BAYER S.P.A."_qs,
                                 u"MENARINI INDUSTRIE FARMACEUTICHE RIUNITE S.R.L."_qs};
    const QStringList forms = {u"COMPRESSA"_qs,
                               u"COMPRESSA RIVESTITA CON FILM"_qs,
                               u"CAPSULA RIGIDA"_qs,
                               u"GOCCE ORALI, SOLUZIONE"_qs,
                               u"POLVERE PER SOSPENSIONE ORALE"_qs,
                               u"SOLUZIONE INIETTABILE"_qs,
                               u"CREMA"_qs,
                               u"SCIROPPO"_qs};
    const QStringList containers = {u"IN BLISTER PVC/AL"_qs, u"IN BLISTER AL/AL"_qs,
                                    u"IN FLACONE HDPE"_qs, u"IN BLISTER PVC/PVDC/AL"_qs, QString()};
    const QStringList supplies = {u"RR"_qs, u"RNR"_qs, u"RRL"_qs, u"OSP"_qs, u"SOP"_qs, u"OTC"_qs};
    const QStringList strengths = {u"5"_qs,   u"10"_qs,  u"20"_qs,  u"40"_qs,  u"50"_qs,
                                   u"100"_qs, u"250"_qs, u"500"_qs, u"1000"_qs};
    const QStringList counts = {u"10"_qs, u"14"_qs, u"20"_qs, u"28"_qs,
                                u"30"_qs, u"56"_qs, u"60"_qs};
    const QStringList aics = classAics();

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write %1").arg(path));
    QByteArray out =
        "\"CODICE_AIC\";\"COD_FARMACO\";\"COD_CONFEZIONE\";\"DENOMINAZIONE\";\"DESCRIZIONE\";"
        "\"CODICE_DITTA\";\"RAGIONE_SOCIALE\";\"STATO_AMMINISTRATIVO\";\"TIPO_PROCEDURA\";"
        "\"FORMA\";\"CODICE_ATC\";\"PA_ASSOCIATI\";\"FORNITURA\";\"LINK_FI\";\"LINK_RCP\"\n";
    for (int i = 0; i < registryPacks; ++i) {
        const int stem = random.below(int(stems.size()));
        const int ending = random.below(int(endings.size()));
        const QString ingredient = stems[stem] + endings[ending];
        // Six names in ten are the ingredient and a brand; the rest join a stem, the first three
        // letters of an ending and X, so AMLO with DIPINA gives AMLODIPX.
        const QString name = random.chance(0.6)
                                 ? ingredient + u' ' + random.pick(brands)
                                 : stems[random.below(int(stems.size()))] +
                                       endings[random.below(int(endings.size()))].left(3) + u'X';
        const QString form = random.pick(forms);
        // trimmed drops the space left when the container is the empty entry, as in "10 MG CREMA
        // 14 TUBO DA 30 G".
        const QString description = QStringLiteral("%1 MG %2 %3 %4 %5")
                                        .arg(random.pick(strengths), form, random.pick(counts),
                                             plural(form), random.pick(containers))
                                        .trimmed();
        // The first rows take the real class A codes; after those, 100000000 + i gives nine
        // digits, so row 5000 gets "100005000".
        const QString aic = i < aics.size() ? aics[i] : QStringLiteral("%1").arg(100000000 + i);
        const QString holderCode = QString::number(1000 + random.below(3000));
        // The ATC code follows the stem and the ending: stem 2 and ending 3 start the code with
        // "C13", then a random letter, "A" and two digits.
        const QString atc = QStringLiteral("%1%2%3A%4")
                                .arg(QChar(u'A' + stem % 14))
                                .arg(10 + ending, 2, 10, QLatin1Char('0'))
                                .arg(QChar(u'A' + random.below(6)))
                                .arg(random.between(1, 20), 2, 10, QLatin1Char('0'));
        // The holder code is padded to six digits and joined with the first six digits of the AIC;
        // FI and RCP are appended below to make the two link columns.
        const QString link =
            QStringLiteral("https://farmaci.agenziafarmaco.gov.it/aifa/servlet/"
                           "PdfDownloadServlet?pdfFileName=footer_%1_%2.pdf&retry=0&sys=m0b1l3&ts=")
                .arg(holderCode.rightJustified(6, u'0'), aic.left(6));
        // The order matches the header's 15 columns; the AIC is split into its first six and last
        // three characters.
        const QList<QByteArray> fields = {
            quoted(aic),
            quoted(aic.left(6)),
            quoted(aic.mid(6)),
            quoted(name),
            quoted(description),
            quoted(holderCode),
            quoted(random.pick(holders)),
            quoted(random.chance(0.9) ? u"Autorizzata"_qs : u"Sospesa"_qs),
            quoted(random.chance(0.5) ? u"Procedura Nazionale"_qs : u"Procedura Decentrata"_qs),
            quoted(form),
            quoted(atc),
            quoted(random.chance(0.2) ? ingredient + u", "_qs + stems[random.below(20)] + u"ZIDE"_qs
                                      : ingredient),
            quoted(random.pick(supplies)),
            quoted(link + u"FI"_qs),
            quoted(link + u"RCP"_qs)};
        out += QByteArrayList(fields).join(';') + '\n';
        // The buffer is written out once it passes 4 MiB (1 << 22 bytes), so memory stays bounded
        // while the file grows to tens of megabytes.
        if (out.size() > (1 << 22)) {
            file.write(out);
            out.clear();
        }
    }
    // Writes the last partial buffer; a failed flush stops the run rather than leaving a short
    // registry.
    file.write(out);
    if (!file.flush())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// grep -c -i of the word over the file, as bytes in the C locale.
qint64 grepIgnoringCase(const QString& path, const QString& word) {
    // LC_ALL=C makes grep compare single bytes when ignoring case, so the baseline does not depend
    // on the machine's locale.
    QProcess grep;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    grep.setProcessEnvironment(environment);
    grep.start(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("-i"), word, path});
    // grep exits with status 1 when nothing matches, but that is still a normal exit; a count of
    // zero is caught by the caller.
    if (!grep.waitForFinished(-1) || grep.exitStatus() != QProcess::NormalExit)
        fail(QStringLiteral("grep did not run"));
    return grep.readAllStandardOutput().trimmed().toLongLong();
}

} // namespace

void measureAifa(const QString& root, int runs, QList<Result>& results) {
    const QString sources = QDir(root).filePath(QStringLiteral("aifa"));
    const QString program = QDir(root).filePath(QStringLiteral("aifa-programma"));
    QDir().mkpath(sources);
    QDir().mkpath(program);
    const QString registry = QDir(sources).filePath(registryName);
    QTextStream(stdout) << "  AIFA: generating a registry of 160 000 packs" << Qt::endl;
    writeRegistry(registry);
    for (const QString& list : realLists) {
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(QDir(sources).filePath(list));
        if (!QFile::copy(aifaData() + u'/' + list, QDir(sources).filePath(list)))
            fail(QStringLiteral("cannot copy %1").arg(list));
    }
    const QString listPath = QDir(program).filePath(QString::fromLatin1(aifa::listFileName));
    const qint64 registryBytes = QFileInfo(registry).size();

    QTextStream(stdout) << "  AIFA: import, load, search" << Qt::endl;
    // Importing is slow, so it runs a third as often, but at least three times: 9 runs give 3 and
    // 15 give 5.
    const Timing import = timeRuns(std::max(3, runs / 3), [&] {
        const aifa::ImportOutcome outcome = aifa::importFolder(sources, listPath);
        if (!outcome.ok)
            fail(outcome.message);
    });
    aifa::DrugList list;
    // Each run replaces list, and the last load is the one searched below.
    const Timing load = timeRuns(runs, [&] { list = aifa::DrugList::load(listPath); });
    if (list.size() < registryPacks)
        fail(QStringLiteral("the list holds %1 packs").arg(list.size()));
    const QString title = QStringLiteral("Elenco AIFA");
    results.append({title, list.size(), QStringLiteral("first opening (list file read)"),
                    load.median(), QStringLiteral("import of the folder"), import.median(),
                    QStringLiteral("ms"), 0.25});
    for (const QString& typed : {u"amlodipina"_qs, u"amlodipina 10"_qs, u"compresse"_qs}) {
        qint64 found = 0;
        const Timing search = timeRuns(runs, [&] { found = list.search(typed).size(); });
        // grep gets only the first word: "amlodipina 10" becomes "amlodipina", so its count is an
        // upper bound for the two-word search.
        const QString word = typed.section(u' ', 0, 0);
        qint64 lines = 0;
        const Timing grep = timeRuns(runs, [&] { lines = grepIgnoringCase(registry, word); });
        // An empty result on either side would time nothing useful, so it stops the benchmark.
        if (found == 0 || lines == 0)
            fail(QStringLiteral("nothing found for %1").arg(typed));
        results.append({title, list.size(),
                        QStringLiteral("search \"%1\" (%2 found)").arg(typed, grouped(found)),
                        search.median(),
                        QStringLiteral("grep -c -i %1, %2 MB").arg(word).arg(registryBytes >> 20),
                        grep.median(), QStringLiteral("ms"), 1});
    }

    // A keystroke in the real window: the last letter typed, the search, the grid's rows, the
    // first pack's equivalents, and the grid painted; the grep of the word as baseline.
    QuietServices quiet(program);
    // The window uses the services of the program folder, where the import wrote the list file.
    TfrmElencoFarmaci window(quiet.services);
    window.show();
    QCoreApplication::processEvents();
    // The controls are found by object name; if either is renamed, this check stops the run.
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("txtCerca"));
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdElenco"));
    if (!edit || !grid)
        fail(QStringLiteral("the list window has no txtCerca or grdElenco"));
    for (const QString& typed : {u"amlodipina"_qs, u"amlodipina 10"_qs, u"compresse"_qs}) {
        // Before each timed run, the second lambda sets the text to all but the last letter and
        // lets the window catch up. Only typing the last letter and repainting is timed: for
        // "amlodipina" the setup types "amlodipin" and the timed part inserts "a".
        const Timing key = timeRuns(
            runs,
            [&] {
                edit->insert(typed.right(1));
                grid->viewport()->repaint();
            },
            [&] {
                edit->setText(typed.chopped(1));
                QCoreApplication::processEvents();
            });
        // rowCount reflects the search left by the final timed keystroke.
        if (grid->model()->rowCount() == 0)
            fail(QStringLiteral("the window found nothing for %1").arg(typed));
        const QString word = typed.section(u' ', 0, 0);
        // The count is thrown away; here grep serves only as the time baseline.
        const Timing grep = timeRuns(runs, [&] { grepIgnoringCase(registry, word); });
        results.append({title, list.size(),
                        QStringLiteral("keystroke in the window, \"%1\" (%2 rows)")
                            .arg(typed, grouped(grid->model()->rowCount())),
                        key.median(),
                        QStringLiteral("grep -c -i %1, %2 MB").arg(word).arg(registryBytes >> 20),
                        grep.median(), QStringLiteral("ms"), 1});
    }

    // The benchmark runs itself again with --aifa-peak, so the peak counts only the list and not
    // the windows and data this process already holds.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--aifa-peak"), listPath});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        fail(QStringLiteral("the memory measurement of the list failed"));
    // The child prints kilobytes, so dividing by 1024 gives MB: 153600 KB is 150 MB, the limit it
    // is set against.
    const double peakMb = double(child.readAllStandardOutput().trimmed().toLongLong()) / 1024.0;
    results.append({title, list.size(), QStringLiteral("peak memory, list open and searched"),
                    peakMb, QStringLiteral("the limit"), 150, QStringLiteral("MB"), 1});
}

// Returns 1 when the list is empty or no search finds anything; the parent treats that exit code
// as a failed measurement.
int aifaPeakChild(const QString& listPath) {
    const aifa::DrugList list = aifa::DrugList::load(listPath);
    qint64 found = 0;
    // The one-letter search "a" matches most packs, so the peak includes a large result alongside
    // the loaded list.
    for (const QString& typed : {u"a"_qs, u"amlodipina"_qs, u"amlodipina 10"_qs})
        found += list.search(typed).size();
    if (list.isEmpty() || found == 0)
        return 1;
    QTextStream(stdout) << peakResidentKb() << Qt::endl;
    return 0;
}

} // namespace tarvola::bench
