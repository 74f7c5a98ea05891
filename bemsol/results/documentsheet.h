#pragma once

#include "model/outcome.h"
#include "model/progress.h"
#include "reports/formpainter.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;

// The cursor a document of the adjustment is drawn with over a FormPainter: the running
// title at the top of every page, headings that never stand alone at a page's foot,
// tables whose header row comes again on every page they run over, and the progress of
// the drawing. Columns are parts of the page width, so a document fills any paper.
class DocumentSheet
{
public:
    DocumentSheet(FormPainter& page, const QString& runningTitle, const ProgressCallback& progress);

    static constexpr double rowH = formstyle::rowH;
    static constexpr double gap = formstyle::gap;

    double y = 0;
    double width() const { return page_.width(); }
    // x of the part `part` (0..1) of the width, and the width between two parts.
    double at(double part) const { return part * width(); }
    double span(double from, double to) const { return (to - from) * width(); }

    bool fits(double h) const { return y + h <= bottom() + 1e-6; }
    // The lowest line the document's own lines may reach: above the footer, if any.
    double bottom() const { return page_.bottom() - footerH_; }
    void newPage();
    // A footer `h` millimetres high drawn by `draw` at the foot of every page (the
    // cursor at its top), from the page it is set on; finish() draws the last page's.
    void setFooter(double h, std::function<void()> draw);
    void finish();
    // Room for `h` more millimetres above the page number, else a new page.
    void need(double h);

    void text(double x, double w, const QString& text, Qt::Alignment align, const QFont& font,
              double h = rowH);
    void hline(double x1, double x2, double atY, double widthMm = 0.2);

    // The document's title, centred, and a numbered section's heading.
    void title(const QString& text);
    void heading(const QString& text);
    // A label and its value ("作業名 : 〇〇") in the box x..x+w.
    void pair(double x, double w, const QString& label, const QString& value, bool bold = false,
              double labelWidth = 34);
    // A line of text indented under a heading.
    void note(const QString& text);

    // `rows` rows of `rowLines` lines each; `header` draws the header row (the sheet
    // rules it off), `row` the row at the cursor. A row is never split over two pages.
    void table(int rows, int rowLines, const std::function<void()>& header,
               const std::function<void(int)>& row);

    // The rows of all the document's tables, for the progress: each table row drawn is
    // one more done. When the callback says stop, cancelled() holds and tables draw no
    // more rows.
    void setTotalRows(qint64 total) { total_ = total; }
    bool cancelled() const { return cancelled_; }

    static QFont tableFont();
    static QFont strong(QFont font);

private:
    void drawRunningTitle();

    FormPainter& page_;
    QString runningTitle_;
    const ProgressCallback& progress_;
    bool cancelled_ = false;
    double footerH_ = 0;
    std::function<void()> footer_;
    qint64 total_ = 0;
    qint64 done_ = 0;
};

// Lays a document out twice, once on a painter that only counts its pages so every page
// can say "n / total", then on `device`; `draw` draws the whole document on the sheet it
// is given and sees the progress callback only in the second pass. A cancelled drawing
// returns CancelledOutcome(); `title` names the document in the failures.
Outcome RenderDocument(QPagedPaintDevice& device, const FormDesign& design, const QString& title,
                       const QString& runningTitle, const ProgressCallback& progress,
                       const std::function<void(DocumentSheet&)>& draw);
