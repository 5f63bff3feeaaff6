/*
 * Produces the printed user guide as an A4 PDF. Body lays the help text out as one paginated
 * QTextDocument at 96 dpi whose page size is the text area, and records each chapter and section
 * heading by block number. keepHeadingsWithText moves section headings that would end a page, and
 * placeHeadings then turns the headings' laid-out positions into printed page numbers. Pages
 * paints onto a 1200 dpi QPdfWriter in a fixed order: cover, contents, then each document page
 * scaled into the margins under a header and footer. writePdf runs these steps, and all layout
 * changes must finish before page numbers are computed and drawn.
 */
#include "help/guide.h"

#include "help/helptopics.h"
#include "help/maker.h"
#include "platform/product.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace tarvola::guide {

namespace {

using help::TopicId;

// The chapters' text is laid out at 96 dots per inch, as on screen, and scaled onto the
// page; covers, headers and footers are drawn in millimetres on the page itself.
constexpr qreal layoutDpi = 96.0;
constexpr int pdfDpi = 1200;
constexpr qreal pageWidthMm = 210.0;
constexpr qreal pageHeightMm = 297.0;
// The text area is 210 - 22 - 22 = 166 mm wide, the width of the 166 mm rectangles drawn below,
// and 297 - 27 - 22 = 248 mm tall. In layout pixels that is about 627.4 by 937.3, which becomes
// the document's page size.
constexpr qreal leftMm = 22.0;
constexpr qreal rightMm = 22.0;
constexpr qreal topMm = 27.0;
constexpr qreal bottomMm = 22.0;

// Shared palette for the document and the painter: body text in ink, titles in blue, chapter
// kickers and section numbers in red, secondary text in grey, and thin lines in rule.
const QColor ink(0x23, 0x32, 0x4D);
const QColor blue(0x16, 0x3D, 0x84);
const QColor lightBlue(0x2B, 0x63, 0xC6);
const QColor red(0xD8, 0x3A, 0x3A);
const QColor grey(0x5D, 0x6F, 0x90);
const QColor rule(0xC9, 0xD6, 0xEE);

// Every font in the guide, both in the document and on the page, is built from this one family by
// font().
const QString sans = QStringLiteral("Liberation Sans");
// Appears on the cover, in every body page header and in the PDF title metadata.
const QString guideTitle = QStringLiteral("Guida all'utilizzo del software");

// Converts millimetres to the document's layout pixels; 25.4 mm, one inch, gives 96.
qreal layoutPx(qreal mm) {
    return mm * layoutDpi / 25.4;
}

// Converts millimetres to page pixels; the full 210 mm page width gives about 9921.3.
qreal pagePx(qreal mm) {
    return mm * pdfDpi / 25.4;
}

// The same QFont serves the 96 dpi layout and the 1200 dpi page, and with hinting off the glyphs
// are not fitted to the pixel grid of either.
QFont font(qreal points, bool bold = false) {
    QFont f(sans);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

struct Heading {
    int level; // 1 chapter, 2 section
    // Shown before the title in the contents: "3" for a chapter, "3.1" for a section.
    QString number;
    QString title;
    // Number of the heading's own QTextBlock, not the chapter kicker above it. It locates the
    // heading's laid-out position, so it stays valid only while no blocks are inserted before it.
    int block;
    int page = 0; // page of the printed guide, counted from the cover
};

// One chapter per app, each followed by its export, as the launcher shows the apps.
struct AppChapter {
    TopicId app;
    TopicId exportTopic;
    // Base name of an SVG under :/images/, and also the key of the image resource that Body
    // registers for it.
    QString picture;
};

// This order fixes the chapter numbers. The overview is chapter 1, so these become chapters 2 to
// 5, which appTable prints as row + 2. The cover shows its tiles in the same order.
const QList<AppChapter> appChapters = {
    {TopicId::Pazienti, TopicId::EsportaPazienti, QStringLiteral("app_pazienti")},
    {TopicId::Farmaci, TopicId::EsportaFarmaci, QStringLiteral("app_farmaci")},
    {TopicId::Prescrizioni, TopicId::EsportaPrescrizioni, QStringLiteral("app_prescrizioni")},
    {TopicId::Ricette, TopicId::EsportaRicette, QStringLiteral("app_ricette")},
};

// Rasterises a resource SVG at four times the requested size onto a transparent background, so 160
// x 160 gives a 640 x 640 image. The document shows it at 30 or 34 px, so the picture carries far
// more pixels than its printed size.
QImage svgImage(const QString& name, QSize size) {
    QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(name));
    QImage image(size * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// Builds the chapters as one paginated text document.
class Body {
public:
    // Member order matters here. m_device and m_doc are declared before m_cursor, so the document
    // exists when the cursor is bound to it, and the image outlives the document layout that
    // paints with it.
    Body()
        : m_cursor(&m_doc) {
        // Fonts resolve against a 96 dpi device, the same on every machine.
        m_device = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        // 96 / 0.0254 is about 3779.5 dots per metre, rounded to 3780. Point sizes resolve against
        // this, so 10.5 pt becomes 14 layout px.
        m_device.setDotsPerMeterX(qRound(layoutDpi / 0.0254));
        m_device.setDotsPerMeterY(qRound(layoutDpi / 0.0254));
        m_doc.documentLayout()->setPaintDevice(&m_device);
        // No margin of its own: Pages::body applies the page margins, so block positions start at
        // 0 on each page.
        m_doc.setDocumentMargin(0);
        m_doc.setDefaultFont(font(10.5));
        // Setting a page size makes the document paginate. Each page is exactly the text area, so
        // pageCount() is the number of body pages.
        m_doc.setPageSize(QSizeF(layoutPx(pageWidthMm - leftMm - rightMm),
                                 layoutPx(pageHeightMm - topMm - bottomMm)));
        // Registers each app picture once, as the resource img:<picture>, for the chapter titles
        // and the app table.
        for (const AppChapter& c : appChapters)
            addPicture(c.picture, QSize(160, 160));
    }

    // Opens a chapter with a small red letter-spaced kicker such as CAPITOLO 3, then the level-1
    // heading with an optional 34 px picture and a full-width rule, then a 10 px gap. Section
    // numbering restarts for the new chapter.
    void chapter(const QString& title, const QString& picture = {}) {
        ++m_chapter;
        m_section = 0;
        QTextBlockFormat kicker;
        // Every chapter after the first starts a new page; the first one already opens the first
        // body page.
        if (m_chapter > 1)
            kicker.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        kicker.setBottomMargin(2);
        startBlock(kicker);
        QTextCharFormat small = charFormat(10, false, red);
        small.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        // AbsoluteSpacing is in pixels, so each letter gets 1.2 px of extra space.
        small.setFontLetterSpacing(1.2);
        m_cursor.insertText(QStringLiteral("CAPITOLO %1").arg(m_chapter), small);

        QTextBlockFormat head;
        head.setHeadingLevel(1);
        head.setBottomMargin(6);
        head.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                         QTextLength(QTextLength::PercentageLength, 100));
        m_cursor.insertBlock(head);
        if (!picture.isEmpty()) {
            QTextImageFormat image;
            // Must match the URL given to addResource exactly, or no image is found.
            image.setName(QStringLiteral("img:") + picture);
            image.setWidth(34);
            image.setHeight(34);
            // Centres the icon on the 22 pt title line. The two spaces after it use the title's
            // format, so they take the title's width.
            image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            m_cursor.insertImage(image);
            m_cursor.insertText(QStringLiteral("  "), charFormat(22, true, blue));
        }
        m_cursor.insertText(title, charFormat(22, true, blue));
        // Records the heading block; the kicker before it is the block that carries the page
        // break.
        m_headings.append({1, QString::number(m_chapter), title, m_cursor.blockNumber()});
        // This fixed-height empty block also closes the heading block, so the next startBlock
        // begins a fresh one.
        spacer(10);
    }

    // Adds a numbered level-2 heading. For example, the first section of chapter 3 becomes 3.1,
    // with the number in red and the title in blue.
    void section(const QString& title) {
        ++m_section;
        QTextBlockFormat head;
        head.setHeadingLevel(2);
        head.setTopMargin(14);
        head.setBottomMargin(6);
        // Auto is only the starting policy; keepHeadingsWithText may change it to a break before.
        head.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        startBlock(head);
        const QString number = QStringLiteral("%1.%2").arg(m_chapter).arg(m_section);
        m_cursor.insertText(number + QStringLiteral("  "), charFormat(13.5, true, red));
        m_cursor.insertText(title, charFormat(13.5, true, blue));
        m_headings.append({2, number, title, m_cursor.blockNumber()});
    }

    void paragraphs(const QStringList& texts) {
        for (const QString& text : texts)
            paragraph(text);
    }

    // Adds a justified body paragraph. A default-constructed, invalid character format selects the
    // standard 10.5 pt ink text. The 128% line height and 8 px bottom margin are the values
    // keepHeadingsWithText assumes when it reserves room.
    void paragraph(const QString& text, const QTextCharFormat& format = {}) {
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignJustify);
        block.setBottomMargin(8);
        block.setLineHeight(128, QTextBlockFormat::ProportionalHeight);
        startBlock(block);
        m_cursor.insertText(text, format.isValid() ? format : charFormat(10.5, false, ink));
    }

    // A list of the four apps with their pictures and the chapter that tells about each.
    void appTable() {
        QTextTableFormat table;
        table.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        table.setCellPadding(4);
        table.setCellSpacing(0);
        table.setTopMargin(4);
        table.setBottomMargin(10);
        table.setLeftMargin(14);
        // One row per app, with two columns: the picture, then the title and chapter reference.
        QTextTable* t = m_cursor.insertTable(int(appChapters.size()), 2, table);
        for (int row = 0; row < appChapters.size(); ++row) {
            const AppChapter& c = appChapters[row];
            // Cells are filled through their own cursors, so m_cursor is not moved while the rows
            // are written.
            QTextCursor icon = t->cellAt(row, 0).firstCursorPosition();
            QTextImageFormat image;
            image.setName(QStringLiteral("img:") + c.picture);
            image.setWidth(30);
            image.setHeight(30);
            icon.insertImage(image);
            QTextCursor text = t->cellAt(row, 1).firstCursorPosition();
            QTextBlockFormat middle;
            // The 7 px top margin lowers the single text line toward the middle of the 30 px
            // picture beside it.
            middle.setTopMargin(7);
            text.setBlockFormat(middle);
            text.insertText(help::topic(c.app).title, charFormat(11, true, blue));
            // The chapter number is row + 2 because the overview is chapter 1 and buildChapters
            // writes the apps in appChapters order; row 3, for example, prints capitolo 5.
            text.insertText(QStringLiteral("  \u2013  capitolo %1").arg(row + 2),
                            charFormat(10.5, false, grey));
        }
        // insertTable left m_cursor in the first cell. Moving to the end puts it after the table,
        // so the next paragraph follows the table instead of landing in a cell.
        m_cursor.movePosition(QTextCursor::End);
    }

    // Every text run in the document gets its font and colour through this helper.
    QTextCharFormat charFormat(qreal points, bool bold, const QColor& colour) const {
        QTextCharFormat f;
        f.setFont(font(points, bold));
        f.setForeground(colour);
        return f;
    }

    // A section title never ends a page: when fewer than three lines of its text would
    // follow it there, it moves to the next page.
    void keepHeadingsWithText() {
        // Must run after all content is added and before placeHeadings, because it reads laid-out
        // positions and its breaks push every later heading down.
        QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
        const qreal pageHeight = m_doc.pageSize().height();
        // room is three body lines at the 128% paragraph line height, plus one paragraph's 8 px
        // bottom margin, in layout pixels.
        const qreal room = 3 * QFontMetricsF(font(10.5), &m_device).lineSpacing() * 1.28 + 8;
        for (const Heading& h : m_headings) {
            if (h.level != 2)
                continue;
            const QTextBlock block = m_doc.findBlockByNumber(h.block);
            const qreal bottom = layout->blockBoundingRect(block).bottom();
            // Pages are stacked pageHeight apart, so fmod gives the heading's bottom measured from
            // the top of its own page. With pageHeight about 937.3, a bottom at 1850 lies 912.7 px
            // into page 2 and leaves 24.6 px, less than room, so the heading moves.
            if (pageHeight - std::fmod(bottom, pageHeight) >= room)
                continue;
            QTextBlockFormat format = block.blockFormat();
            // Copying the block's current format keeps its level and margins and changes only the
            // break policy.
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
        }
    }

    QTextDocument& document() { return m_doc; }
    // Returned by reference so placeHeadings can write each heading's page in place.
    QList<Heading>& headings() { return m_headings; }

private:
    // The document starts with one empty block. The first call formats that block instead of
    // inserting a second one, so the text does not begin with an empty paragraph.
    void startBlock(const QTextBlockFormat& format) {
        if (m_empty) {
            m_cursor.setBlockFormat(format);
            m_empty = false;
        } else {
            m_cursor.insertBlock(format);
        }
    }

    // A fixed line height makes this empty block exactly height px tall, whatever its font.
    void spacer(qreal height) {
        QTextBlockFormat gap;
        gap.setLineHeight(height, QTextBlockFormat::FixedHeight);
        m_cursor.insertBlock(gap);
    }

    // Keys the image by the same img: URL that the QTextImageFormat names use.
    void addPicture(const QString& name, QSize size) {
        m_doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img:") + name),
                          svgImage(name, size));
    }

    QImage m_device;
    QTextDocument m_doc;
    QTextCursor m_cursor;
    QList<Heading> m_headings;
    int m_chapter = 0;
    int m_section = 0;
    // True until the first block is started; see startBlock.
    bool m_empty = true;
};

// Writes the whole text in a fixed order: chapter 1 is the overview, each app gets a chapter with
// its export as section N.1, and a support chapter comes last. The overview chapter uses only the
// opening and closing paragraphs around the app table; the app paragraphs that help::paragraphs
// adds to the overview appear in the app chapters instead.
void buildChapters(Body& body) {
    // Only the title is taken from the overview topic; the chapter text is assembled from the
    // parts below.
    const help::Topic overview = help::overview();
    body.chapter(overview.title);
    body.paragraphs(help::overviewOpening());
    body.paragraph(QStringLiteral(
        "Il programma si compone di quattro app, che si aprono dalla finestra principale e che "
        "i capitoli seguenti descrivono una per una:"));
    body.appTable();
    body.paragraph(QStringLiteral(
        "Ogni capitolo riporta la pagina della guida che si apre con il pulsante Guida "
        "dell'app, seguita dalla pagina dedicata all'esportazione dell'archivio in Microsoft "
        "Excel. Le pagine della guida visualizzate dal programma e questo manuale hanno "
        "sempre lo stesso contenuto."));
    body.paragraphs(help::overviewClosing());

    for (const AppChapter& c : appChapters) {
        const help::Topic app = help::topic(c.app);
        body.chapter(app.title, c.picture);
        body.paragraphs(help::paragraphs(c.app));
        body.section(help::topic(c.exportTopic).title);
        body.paragraphs(help::paragraphs(c.exportTopic));
    }

    const QString mail = QString::fromLatin1(maker::email);
    QString site = QString::fromLatin1(maker::web);
    // The scheme prefix is removed for display only.
    site.remove(QStringLiteral("https://"));
    body.chapter(QStringLiteral("Assistenza e informazioni"));
    body.paragraph(
        QStringLiteral("La finestra Informazioni su ") + product::fullName() +
        QStringLiteral(
            ", che si apre con l'icona in alto a sinistra "
            "della finestra principale, contiene il collegamento per scrivere al produttore: un "
            "clic sull'indirizzo avvia il programma di posta elettronica con un nuovo messaggio "
            "già intestato."));
    body.paragraph(QStringLiteral("Per richiedere informazioni sul software scrivere a ") + mail +
                   QStringLiteral(" oppure visitare il sito ") + site +
                   QStringLiteral(", dove sono pubblicati aggiornamenti, assistenza e novità."));
    body.paragraph(QStringLiteral(
        "Questa guida si trova nella cartella del programma con il nome Guida.pdf e si apre "
        "anche dalla finestra della guida, con il collegamento Visualizza guida in formato "
        "PDF."));
}

// The page of the printed guide (the cover is page 1, the contents page 2) on which each
// heading's block lies.
void placeHeadings(QTextDocument& doc, QList<Heading>& headings, int firstBodyPage) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal pageHeight = doc.pageSize().height();
    for (Heading& h : headings) {
        const QRectF box = layout->blockBoundingRect(doc.findBlockByNumber(h.block));
        // top is not negative and int() truncates, so the result counts the whole pages above the
        // block. For example, top 1200 with pageHeight about 937.3 gives 1, which is page 4 when
        // firstBodyPage is 3.
        h.page = firstBodyPage + int(box.top() / pageHeight);
    }
}

// Paints the PDF pages in order with one QPainter bound to the writer. The painter starts on page
// 1, so cover() must come first, and every later page is opened with newPage() before drawing.
// Coordinates are page pixels from the paper's top-left corner, because writePdf sets zero
// margins.
class Pages {
public:
    // m_painter is declared first and starts painting on the writer at construction; the writer
    // must outlive this object.
    explicit Pages(QPdfWriter& writer)
        : m_painter(&writer)
        , m_writer(writer) {}
    // False when the painter could not begin on the writer; writePdf then returns without drawing.
    bool ok() const { return m_painter.isActive(); }

    // Draws on the page the painter opened, without newPage. Fonts are given in points and resolve
    // against the writer's 1200 dpi, so they print at their nominal size while positions are in
    // page pixels.
    void cover() {
        QPainter& p = m_painter;
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF top(0, 0, pagePx(pageWidthMm), pagePx(52));
        QLinearGradient band(top.topLeft(), top.topRight());
        band.setColorAt(0, blue);
        band.setColorAt(1, lightBlue);
        p.fillRect(top, band);
        // A 2.2 mm red stripe directly under the 52 mm band.
        p.fillRect(QRectF(0, top.bottom(), top.width(), pagePx(2.2)), red);
        p.setPen(Qt::white);
        p.setFont(font(13));
        p.drawText(QRectF(pagePx(leftMm), pagePx(18), pagePx(166), pagePx(20)),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Manuale dell'utente"));

        QSvgRenderer(QStringLiteral(":/images/titolo.svg"))
            .render(&p, centred(pagePx(78), pagePx(140), pagePx(140 * 110.0 / 640)));
        p.setPen(blue);
        p.setFont(font(24, true));
        p.drawText(QRectF(0, pagePx(108), pagePx(pageWidthMm), pagePx(14)), Qt::AlignHCenter,
                   guideTitle);
        p.setPen(grey);
        p.setFont(font(13));
        p.drawText(QRectF(0, pagePx(122), pagePx(pageWidthMm), pagePx(10)), Qt::AlignHCenter,
                   QStringLiteral("Ricette, prescrizioni, pazienti e farmaci dello studio medico"));

        const qreal tile = 30;
        const qreal gap = 12;
        // Centres four 30 mm tiles with 12 mm gaps: (210 - 120 - 36) / 2 = 27 mm, so the tiles
        // start at 27, 69, 111 and 153 mm and the last ends at 183 mm.
        qreal x = (pageWidthMm - 4 * tile - 3 * gap) / 2;
        for (const AppChapter& c : appChapters) {
            QSvgRenderer(QStringLiteral(":/images/%1.svg").arg(c.picture))
                .render(&p, QRectF(pagePx(x), pagePx(160), pagePx(tile), pagePx(tile)));
            QString caption = help::topic(c.app).title;
            // Drops the App prefix from the topic titles, so App Archivio Pazienti is captioned
            // Archivio Pazienti.
            caption.remove(QStringLiteral("App "));
            p.setPen(ink);
            p.setFont(font(9.5, true));
            // The caption box is 6 mm wider than the tile on each side and word-wraps, so a
            // two-word name can break onto a second line.
            p.drawText(QRectF(pagePx(x - 6), pagePx(193), pagePx(tile + 12), pagePx(12)),
                       Qt::AlignHCenter | Qt::TextWordWrap, caption);
            x += tile + gap;
        }

        p.setPen(QPen(rule, pagePx(0.3)));
        p.drawLine(QPointF(pagePx(leftMm), pagePx(250)),
                   QPointF(pagePx(pageWidthMm - rightMm), pagePx(250)));
        p.setPen(ink);
        p.setFont(font(10.5, true));
        p.drawText(QRectF(pagePx(leftMm), pagePx(256), pagePx(166), pagePx(7)), Qt::AlignLeft,
                   product::fullName() + QStringLiteral(" - ") + QString::fromUtf8(maker::credit));
        p.setFont(font(10));
        p.setPen(grey);
        QString site = QString::fromLatin1(maker::web);
        site.remove(QStringLiteral("https://"));
        p.drawText(QRectF(pagePx(leftMm), pagePx(263), pagePx(166), pagePx(7)), Qt::AlignLeft,
                   QString::fromLatin1(maker::email) + QStringLiteral("   \u00B7   ") + site);
    }

    // Draws page 2. Entries start 22 mm below the top margin; a chapter adds 3 mm above itself and
    // advances 9 mm, while a section is indented 9 mm and advances 7.5 mm. For example, the first
    // chapter sits at 52 mm and the section after it at 61 mm.
    void contents(const QList<Heading>& headings) {
        newPage();
        QPainter& p = m_painter;
        p.setPen(blue);
        p.setFont(font(22, true));
        p.drawText(QRectF(pagePx(leftMm), pagePx(topMm), pagePx(166), pagePx(12)),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Indice"));
        p.setPen(QPen(rule, pagePx(0.4)));
        p.drawLine(QPointF(pagePx(leftMm), pagePx(topMm + 14)),
                   QPointF(pagePx(pageWidthMm - rightMm), pagePx(topMm + 14)));

        qreal y = topMm + 22;
        for (const Heading& h : headings) {
            const bool chapter = h.level == 1;
            if (chapter)
                y += 3;
            const qreal indent = chapter ? 0 : 9;
            const QFont f = font(chapter ? 12 : 10.5, chapter);
            p.setFont(f);
            const QRectF line(pagePx(leftMm + indent), pagePx(y),
                              pagePx(pageWidthMm - leftMm - rightMm - indent), pagePx(7));
            const QString label = h.number + QStringLiteral("   ") + h.title;
            const QString page = QString::number(h.page);
            p.setPen(chapter ? blue : ink);
            QRectF used;
            // used receives the box the label actually occupies, so the leader can start just
            // after it.
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, label, &used);
            QRectF pageBox;
            // Uses the same line box, right-aligned; pageBox tells where the number begins, so the
            // leader can stop before it.
            p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, page, &pageBox);
            QPen dots(grey, pagePx(0.45), Qt::CustomDashLine, Qt::RoundCap);
            // Dash lengths are in pen widths. A near-zero dash with a round cap draws a dot,
            // repeated every 4 x 0.45 = 1.8 mm.
            dots.setDashPattern({0.01, 4});
            p.setPen(dots);
            // Sets the dots 1.6 mm above the bottom of the label's box, near the text baseline.
            const qreal baseline = used.bottom() - pagePx(1.6);
            p.drawLine(QPointF(used.right() + pagePx(2), baseline),
                       QPointF(pageBox.left() - pagePx(2), baseline));
            y += chapter ? 9 : 7.5;
        }
        // The contents is page 2, matching firstBodyPage 3 in writePdf.
        footer(2);
    }

    // Paints each page of the laid-out document as one PDF page numbered from firstPage, with the
    // current chapter in the header and the number in the footer.
    void body(QTextDocument& doc, const QList<Heading>& headings, int firstPage) {
        const QSizeF size = doc.pageSize();
        const int count = doc.pageCount();
        // 12.5, the factor from layout pixels to page pixels.
        const qreal scale = pdfDpi / layoutDpi;
        for (int i = 0; i < count; ++i) {
            newPage();
            const int number = firstPage + i;
            header(chapterOn(headings, number));
            footer(number);
            // save and restore confine the text transform to this page, so the next page's header
            // and footer are drawn in plain page pixels.
            m_painter.save();
            m_painter.translate(pagePx(leftMm), pagePx(topMm));
            m_painter.scale(scale, scale);
            // The order matters: move to the text area's corner in page pixels, scale up, then
            // shift the document up by i pages so page i lands at the origin. For i = 1 and a page
            // height of about 937.3, content from 937.3 to 1874.6 prints from 27 mm down to 275
            // mm.
            m_painter.translate(0, -i * size.height());
            // The rectangle limits drawing to page i, so text from neighbouring pages does not
            // spill into the margins.
            doc.drawContents(&m_painter, QRectF(QPointF(0, i * size.height()), size));
            m_painter.restore();
        }
    }

    // Ending the painter completes the PDF; the result is false if ending fails.
    bool finish() { return m_painter.end(); }

private:
    void newPage() { m_writer.newPage(); }

    QRectF centred(qreal top, qreal width, qreal height) const {
        return QRectF((pagePx(pageWidthMm) - width) / 2, top, width, height);
    }

    // headings are in document order, so the last chapter starting on or before page is the one in
    // force. With chapters starting on pages 5 and 8, for example, page 7 gets the first of them;
    // the result is empty if no chapter has started yet.
    static QString chapterOn(const QList<Heading>& headings, int page) {
        QString title;
        for (const Heading& h : headings) {
            if (h.level == 1 && h.page <= page)
                title = h.title;
        }
        return title;
    }

    // Product and guide title go on the left and the chapter on the right, both bottom-aligned at
    // 18 mm, with a rule at 19.5 mm above the 27 mm text margin.
    void header(const QString& chapter) {
        QPainter& p = m_painter;
        const QRectF line(pagePx(leftMm), pagePx(12), pagePx(166), pagePx(6));
        p.setFont(font(8.5));
        p.setPen(grey);
        p.drawText(line, Qt::AlignLeft | Qt::AlignBottom,
                   product::fullName() + QStringLiteral(" \u2013 ") + guideTitle);
        p.setPen(blue);
        p.drawText(line, Qt::AlignRight | Qt::AlignBottom, chapter);
        p.setPen(QPen(rule, pagePx(0.3)));
        p.drawLine(QPointF(pagePx(leftMm), pagePx(19.5)),
                   QPointF(pagePx(pageWidthMm - rightMm), pagePx(19.5)));
    }

    // Centres the number in a box from 283 to 289 mm, below the text area, which ends at 275 mm.
    void footer(int number) {
        QPainter& p = m_painter;
        p.setFont(font(9));
        p.setPen(grey);
        p.drawText(QRectF(0, pagePx(pageHeightMm - 14), pagePx(pageWidthMm), pagePx(6)),
                   Qt::AlignHCenter | Qt::AlignVCenter, QString::number(number));
    }

    QPainter m_painter;
    QPdfWriter& m_writer;
};

} // namespace

// Returns true only when the painter started and ended without error and the file is not empty.
// All layout steps come first, because the contents page needs every heading's final page before
// anything is painted.
bool writePdf(const QString& path) {
    Body body;
    buildChapters(body);
    body.keepHeadingsWithText();
    QTextDocument& doc = body.document();
    // The cover is page 1 and the contents page 2. The same value numbers both the contents
    // entries and the body footers, so the two agree.
    constexpr int firstBodyPage = 3;
    placeHeadings(doc, body.headings(), firstBodyPage);

    QPdfWriter writer(path);
    writer.setResolution(pdfDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // With zero margins, Pages places everything, including the text margins, in absolute page
    // pixels.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(product::fullName() + QStringLiteral(" - ") + guideTitle);
    writer.setCreator(product::fullName());
    Pages pages(writer);
    if (!pages.ok())
        return false;
    pages.cover();
    pages.contents(body.headings());
    pages.body(doc, body.headings(), firstBodyPage);
    // The size check also rejects a writer that ended without producing any bytes.
    return pages.finish() && QFileInfo(path).size() > 0;
}

} // namespace tarvola::guide
