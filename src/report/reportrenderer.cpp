/*
 * Turns prepared report pages, which are lists of drawing operations in millimetres, into painted
 * output. paintPage scales each operation by a pixels-per-millimetre factor and hands it through
 * std::visit to the Painter visitor. writePdf calls paintPage once per page on a QPdfWriter,
 * setting each page's size and orientation before painting it. Each operation saves and restores
 * the painter state, so clips, pens and hints don't carry over to the next operation.
 */
#include "report/reportrenderer.h"

#include "platform/product.h"
#include "report/reportlayout.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tarvola::report {

namespace {

// Scales a millimetre rectangle into device units. With k = 300/25.4 ≈ 11.81, a rectangle 10 mm
// wide becomes about 118 units wide.
QRectF scaled(const QRectF& r, double k) {
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// Left and any unmatched value both reach the final return, so they render left-aligned.
Qt::Alignment alignmentOf(HAlign align) {
    switch (align) {
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    case HAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

class Painter {
public:
    Painter(QPainter& painter, double k)
        : m_painter(painter)
        , m_k(k) {}

    void operator()(const TextOp& op) {
        m_painter.save();
        // IntersectClip narrows whatever clip the caller already set instead of replacing it.
        m_painter.setClipRect(scaled(op.clip, m_k), Qt::IntersectClip);
        m_painter.setFont(qtFont(op.font));
        m_painter.setPen(op.font.color);
        // Wide enough that alignment, not the rectangle, decides where a long text goes;
        // the clip cuts it at the memo's edges.
        m_painter.drawText(
            scaled(op.line, m_k),
            alignmentOf(op.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, op.text);
        m_painter.restore();
    }

    void operator()(const RectOp& op) {
        const QRectF rect = scaled(op.rect, m_k);
        if (op.fill.isValid())
            m_painter.fillRect(rect, op.fill);
        if (op.outline > 0) {
            m_painter.save();
            // The outline width is in millimetres like everything else, so it is scaled by k.
            // MiterJoin keeps the corners square.
            QPen pen(Qt::black, op.outline * m_k);
            pen.setJoinStyle(Qt::MiterJoin);
            m_painter.setPen(pen);
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(rect);
            m_painter.restore();
        }
    }

    void operator()(const LineOp& op) {
        m_painter.save();
        // FlatCap makes the line stop exactly at its end points instead of running half a pen
        // width past them.
        m_painter.setPen(QPen(Qt::black, op.width * m_k, Qt::SolidLine, Qt::FlatCap));
        m_painter.drawLine(QLineF(op.line.p1() * m_k, op.line.p2() * m_k));
        m_painter.restore();
    }

    void operator()(const ImageOp& op) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter.drawImage(scaled(op.target, m_k), op.image);
        m_painter.restore();
    }

private:
    QPainter& m_painter;
    double m_k;
};

// QPageSize takes the paper upright, so a landscape page's paper is transposed back and the
// orientation is passed separately. For example, paper stored as 297×210 on a landscape page
// becomes a 210×297 page size marked Landscape.
QPageLayout pageLayoutOf(const PreparedPage& page) {
    const bool landscape = page.orientation == Orientation::Landscape;
    const QSizeF portrait = landscape ? page.paper.transposed() : page.paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

// pixelsPerMm converts the page's millimetre coordinates. The outer save/restore hands the painter
// back to the caller unchanged.
void paintPage(QPainter& painter, const PreparedPage& page, double pixelsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Painter draw(painter, pixelsPerMm);
    for (const DrawOp& op : page.ops)
        std::visit(draw, op);
    painter.restore();
}

// Returns false when the report has no pages or painting cannot begin. Success also requires the
// written file to be non-empty.
bool writePdf(const PreparedReport& report, const QString& path, int resolution) {
    if (report.pages.empty())
        return false;
    QPdfWriter writer(path);
    writer.setResolution(resolution);
    writer.setTitle(report.name);
    writer.setCreator(product::fullName());
    // The first page's layout is set before begin() so that the first page takes it.
    writer.setPageLayout(pageLayoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // There are 25.4 mm in an inch, so at 300 dpi k is about 11.81 device units per millimetre.
    const double k = resolution / 25.4;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            // The layout is changed before newPage() so the new page opens with its own size and
            // orientation.
            writer.setPageLayout(pageLayoutOf(report.pages[i]));
            writer.newPage();
        }
        paintPage(painter, report.pages[i], k);
    }
    // end() finishes the file. An empty file on disk counts as failure even if end() succeeded.
    return painter.end() && QFileInfo(path).size() > 0;
}

} // namespace tarvola::report
