#pragma once

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;

// The page a form is laid out on; A4 portrait with the field book's margins unless the
// form says otherwise.
struct FormDesign
{
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 10, 15, 10}; // mm

    QPageLayout pageLayout() const
    {
        return QPageLayout(QPageSize(pageSize), orientation, margins, QPageLayout::Millimeter);
    }
};

// Gives a device that has no paper of the user's choosing yet (a PDF file, a printer
// before its preview) the design's page.
void SetDesignPage(QPagedPaintDevice& device, const FormDesign& design = {});

// Draws the pages of a printed form in millimetres of its design page: positions are
// measured from the top left corner of the design's printable area, text boxes are one
// line high. On paper of another size the design is scaled to fit and centred; the
// device's page is never changed, so a page set up in a print preview stays.
//
// Without a device it only lays the pages out: a form drawn on it once tells how many
// pages it takes, so the drawing on paper can number them "3 / 12".
class FormPainter
{
public:
    explicit FormPainter(QPagedPaintDevice& device, const FormDesign& design = {});
    // Counts pages, draws nothing.
    explicit FormPainter(const FormDesign& design);
    ~FormPainter();

    bool isActive() const { return counting_ || painter_.isActive(); }
    // Finishes the document; false when the device could not be written.
    bool finish();

    // Width and height of the printable area, mm.
    double width() const { return widthMm_; }
    double height() const { return heightMm_; }

    // A fresh page with the page header; the first call uses the page the device
    // started with. Leaves the cursor below the header.
    void startPage();
    int pageCount() const { return pages_; }

    // Numbers every page "n / total" at its foot, in a strip below the lowest line a
    // form may fill (bottom()). A total below the page's own number (0 while counting)
    // is taken as that number. Set before the first page, in the counting and the
    // drawing pass alike, so both break their pages at the same lines.
    void numberPages(int total);
    // The lowest point, mm from the top, that the form's own lines may reach.
    double bottom() const;

    // The cursor: where the next line goes, mm from the top.
    double y = 0;
    bool fits(double heightMm) const { return y + heightMm <= bottom() + 1e-6; }

    // One line of text in the box x..x+w at the cursor, `h` high.
    void text(double x, double w, double h, const QString& text, Qt::Alignment align,
              const QFont& font);
    void hline(double x1, double x2, double atY, double widthMm = 0.2);

    // For forms that draw more than text and rules: the painter, its units per
    // millimetre of the design, and the device rectangle of a box in millimetres.
    QPainter& painter() { return painter_; }
    double unitsPerMm() const { return dotsPerMm_; }
    QRectF box(double x, double top, double w, double h) const
    {
        return QRectF(px(x), px(top), px(w), px(h));
    }

    // Fonts of the forms. Fixed: a fixed-pitch Japanese font for texts laid out in
    // character columns (tracking bars, satellite numbers and status).
    static QFont titleFont();
    static QFont labelFont();
    static QFont headerFont();
    static QFont fixedFont();

private:
    double px(double mm) const { return mm * dotsPerMm_; }
    void drawPageNumber();

    QPagedPaintDevice* device_ = nullptr;
    bool counting_ = false;
    bool numbered_ = false;
    int pageTotal_ = 0;
    QPainter painter_;
    double dotsPerMm_ = 1;
    double widthMm_ = 0;
    double heightMm_ = 0;
    int pages_ = 0;
};

// The measures and fonts of the computed books (点検計算簿, 精度管理表 and the adjustment's
// documents), mm and points, so they read as one set.
namespace formstyle {

inline constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr Qt::Alignment centre = Qt::AlignCenter;

inline constexpr double titleH = 12;
inline constexpr double rowH = 5;
inline constexpr double headingH = 8;
inline constexpr double gap = 3;

QFont tableFont();
QFont strong(QFont font);

} // namespace formstyle

// Where a computed book is drawn: the cursor of its own tables over a FormPainter that
// either counts pages or paints them. The book is laid out twice, once only counting, so
// that every page can say "n / total", then on the printer's pages; both passes take the
// same decisions because they run the same code.
class FormSheet
{
public:
    FormSheet(FormPainter& page, double top) : y(top), page_(page), top_(top) {}

    double y = 0;
    double width() const { return page_.width(); }
    // The lowest line the book may fill, above the page number.
    double bottom() const { return page_.bottom(); }
    bool fits(double h) const { return y + h <= bottom() + 1e-6; }

    void nextPage()
    {
        page_.startPage();
        y = top_;
    }

    void text(double x, double w, const QString& text, Qt::Alignment align, const QFont& font,
              double h = formstyle::rowH)
    {
        page_.y = y;
        page_.text(x, w, h, text, align, font);
    }
    void hline(double x1, double x2, double atY, double widthMm = 0.2)
    {
        page_.hline(x1, x2, atY, widthMm);
    }

private:
    FormPainter& page_;
    double top_;
};
