/*
 * Draws documents over a FormPainter with a cursor of its own: the sheet keeps `y` itself and
 * copies it into the painter just before each text call, starts a new page whenever a block would
 * pass the footer, and redraws the footer and the running title at each page break. Tables count
 * their rows for the progress callback and stop early once it asks to cancel. RenderDocument runs
 * the same `draw` twice, first on a painter that only counts pages, so that the second pass on the
 * real device knows the total.
 */
#include "documentsheet.h"

#include <algorithm>

using namespace formstyle;

// The cursor starts wherever the painter's own `y` stands after its page setup.
DocumentSheet::DocumentSheet(FormPainter& page, const QString& runningTitle,
                             const ProgressCallback& progress)
    : y(page.y), page_(page), runningTitle_(runningTitle), progress_(progress)
{
    drawRunningTitle();
}

// The title goes at the very top (y = 0), 6 mm high and 70 % of the width wide, and the cursor is
// put back so the content does not move.
void DocumentSheet::drawRunningTitle()
{
    // Beside the page header, for pages that come apart.
    const double keep = y;
    y = 0;
    text(0, width() * 0.7, runningTitle_, left, FormPainter::headerFont(), 6);
    y = keep;
}

void DocumentSheet::setFooter(double h, std::function<void()> draw)
{
    footerH_ = h;
    footer_ = std::move(draw);
}

void DocumentSheet::finish()
{
    if (!footer_)
        return;
    // The footer is drawn with the cursor set `footerH_` above the page bottom. With no footer
    // set, nothing is drawn.
    y = page_.bottom() - footerH_;
    footer_();
}

void DocumentSheet::newPage()
{
    // The outgoing page gets its footer before the painter moves on to the next page.
    finish();
    page_.startPage();
    y = page_.y;
    drawRunningTitle();
}

void DocumentSheet::need(double h)
{
    if (!fits(h))
        newPage();
}

void DocumentSheet::text(double x, double w, const QString& text, Qt::Alignment align,
                         const QFont& font, double h)
{
    // Each call overwrites the painter's `y` with the sheet's cursor. hline takes an explicit
    // `atY`, so it needs no such copy.
    page_.y = y;
    page_.text(x, w, h, text, align, font);
}

void DocumentSheet::hline(double x1, double x2, double atY, double widthMm)
{
    page_.hline(x1, x2, atY, widthMm);
}

void DocumentSheet::title(const QString& t)
{
    text(0, width(), t, centre, FormPainter::titleFont(), titleH);
    y += titleH + gap;
}

void DocumentSheet::heading(const QString& t)
{
    // Asking for room for three rows as well keeps a heading from standing alone at a page's foot.
    need(headingH + 3 * rowH);
    y += 2;
    text(0, width(), t, left, strong(FormPainter::labelFont()), headingH - 2);
    y += headingH - 2;
    hline(0, width(), y, 0.4);
    y += 1;
}

void DocumentSheet::pair(double x, double w, const QString& label, const QString& value, bool bold,
                         double labelWidth)
{
    const QFont f = bold ? strong(FormPainter::labelFont()) : FormPainter::labelFont();
    text(x, labelWidth, label, left, f);
    text(x + labelWidth, 4, QStringLiteral(":"), left, f);
    text(x + labelWidth + 4, w - labelWidth - 4, value, left, f);
}

void DocumentSheet::note(const QString& t)
{
    need(rowH + gap);
    text(at(0.03), span(0.03, 1.0), t, left, FormPainter::labelFont());
    y += rowH + gap;
}

void DocumentSheet::table(int rows, int rowLines, const std::function<void()>& header,
                          const std::function<void(int)>& row)
{
    const auto drawHeader = [&] {
        header();
        y += rowH;
        hline(0, width(), y, 0.15);
        y += 0.5;
    };
    // For example, a two-line row takes 2·rowH + 1 mm and a one-line row takes just rowH.
    const double rowHeight = rowLines * rowH + (rowLines > 1 ? 1 : 0);
    // Room for the header row, its rule and one body row, so the header never ends a page.
    need(rowH + 1 + rowHeight);
    drawHeader();
    for (int i = 0; i < rows && !cancelled_; ++i) {
        if (!fits(rowHeight)) {
            newPage();
            drawHeader();
        }
        row(i);
        y += rowHeight;
        // A row is a fraction of a millisecond: asking every few rows keeps the cancel
        // button quick without slowing the drawing.
        if (++done_ % 16 == 0 && progress_ && !progress_(done_, std::max(total_, done_)))
            cancelled_ = true;
    }
    y += gap;
}

QFont DocumentSheet::tableFont()
{
    QFont f = FormPainter::headerFont();
    f.setPointSizeF(8.5);
    return f;
}

QFont DocumentSheet::strong(QFont f)
{
    return formstyle::strong(f);
}

Outcome RenderDocument(QPagedPaintDevice& device, const FormDesign& design, const QString& title,
                       const QString& runningTitle, const ProgressCallback& progress,
                       const std::function<void(DocumentSheet&)>& draw)
{
    // Only the page breaks are worked out in the counting pass: it goes unreported.
    FormPainter counter{design};
    counter.numberPages(0);
    counter.startPage();
    {
        const ProgressCallback none;
        DocumentSheet counting(counter, runningTitle, none);
        draw(counting);
        counting.finish();
    }

    FormPainter page(device, design);
    if (!page.isActive())
        return Outcome::failure(QStringLiteral("%1を描けません").arg(title));
    // The second pass prints "n / total" with the page count found in the counting pass.
    page.numberPages(counter.pageCount());
    page.startPage();
    DocumentSheet painting(page, runningTitle, progress);
    draw(painting);
    painting.finish();
    // When cancelled, the page is still finished but its result is ignored, and the cancel is what
    // gets reported.
    if (painting.cancelled()) {
        page.finish();
        return CancelledOutcome();
    }
    if (!page.finish())
        return Outcome::failure(QStringLiteral("%1を書き出せません").arg(title));
    return Outcome::success();
}
