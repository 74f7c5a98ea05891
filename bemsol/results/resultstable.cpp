#include "resultstable.h"

#include "documentsheet.h"
#include "resulttexts.h"

#include "geodesy/planezone.h"
#include "model/pdffile.h"

#include <QPdfWriter>
#include <QStringList>

namespace {

constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment centre = Qt::AlignCenter;
constexpr double rowH = DocumentSheet::rowH;

// Column edges as parts of the page width, and how each column's text sits.
constexpr double edges[] = {0, 0.10, 0.22, 0.29, 0.40, 0.52, 0.62, 0.72, 0.76, 0.84, 0.92, 1.0};
constexpr Qt::Alignment aligns[] = {left, left, left, right, right, right, right, centre, right, right, right};
constexpr int columnCount = 11;

void cells(DocumentSheet& s, const QStringList& texts, const QFont& font)
{
    for (int c = 0; c < columnCount && c < texts.size(); ++c)
        s.text(s.at(edges[c]) + 1, s.span(edges[c], edges[c + 1]) - 2, texts[c], aligns[c], font);
}

QStringList rowOf(const AdjustmentResult& r, const AdjustedPoint& p)
{
    return {p.number,
            p.name,
            p.known ? QStringLiteral("既知点") : ControlPointClassText(r.surveyClass),
            LatitudeText(p.reference.latitude),
            LongitudeText(p.reference.longitude),
            LengthText(p.x, 3),
            LengthText(p.y, 3),
            PlaneZoneNumeral(r.zone),
            LengthText(p.elevation, 3),
            LengthText(p.geoidHeight, 3),
            LengthText(p.reference.height, 3)};
}

QString noneIfEmpty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("なし") : text;
}

// The points held, as many as the foot has room for: a large network holds dozens.
QString fixedText(const QStringList& fixed)
{
    constexpr int shown = 4;
    if (fixed.size() <= shown)
        return fixed.join(QStringLiteral(", "));
    return QStringLiteral("%1 ほか %2 点").arg(fixed.mid(0, shown).join(QStringLiteral(", "))).arg(fixed.size() - shown);
}

void drawFooter(DocumentSheet& s, const AdjustmentResult& r)
{
    const QFont f = DocumentSheet::tableFont();
    s.hline(0, s.width(), s.y + 0.5, 0.3);
    s.y += 1.5;
    const double half = s.width() / 2;
    s.text(0, half, QStringLiteral("測地系: %1    座標系: %2").arg(DatumText(), PlaneZoneName(r.zone)), left, f);
    s.text(half, half, QStringLiteral("ジオイド・モデル: %1").arg(noneIfEmpty(r.geoidModel)), left, f);
    s.y += rowH;
    s.text(0, half, QStringLiteral("緯度・経度・楕円体高は元期,  固定点: %1").arg(fixedText(r.fixed)), left, f);
    s.text(half, half,
           QStringLiteral("セミ・ダイナミック補正: %1")
               .arg(r.semiDynamicFile.isEmpty()
                        ? QStringLiteral("なし")
                        : QStringLiteral("%1  %2").arg(r.semiDynamicFile, r.semiDynamicTitle).trimmed()),
           left, f);
}

void drawTable(DocumentSheet& s, const DocumentSource& source)
{
    const AdjustmentResult& r = *source.adjustment;
    QList<const AdjustedPoint*> rows;
    for (const AdjustedPoint& p : r.points)
        if (!p.fixed)
            rows.append(&p);
    s.setTotalRows(rows.size());
    s.setFooter(2 * rowH + 2, [&s, &r] { drawFooter(s, r); });

    s.title(ResultsTableTitle());
    // The work's name is the longest: half the width, the area and the date a quarter each.
    const double quarter = s.width() / 4;
    const WorkFields& work = source.settings.work;
    s.pair(0, 2 * quarter, QStringLiteral("作業名"), work.workName, false, 16);
    s.pair(2 * quarter, quarter, QStringLiteral("地区名"), work.areaName, false, 16);
    s.pair(3 * quarter, quarter, QStringLiteral("計算日"),
           source.computed.toString(QStringLiteral("yyyy年M月d日")), false, 16);
    s.y += rowH + DocumentSheet::gap;
    if (rows.isEmpty()) {
        s.note(QStringLiteral("平均計算で求めた点がありません。"));
        return;
    }
    const QFont f = DocumentSheet::tableFont();
    s.table(
        int(rows.size()), 1,
        [&] {
            cells(s,
                  {QStringLiteral("点番号"), QStringLiteral("点名"), QStringLiteral("等級"),
                   QStringLiteral("緯度 B"), QStringLiteral("経度 L"), QStringLiteral("X (m)"),
                   QStringLiteral("Y (m)"), QStringLiteral("系"), QStringLiteral("標高 (m)"),
                   QStringLiteral("ジオイド高 (m)"), QStringLiteral("楕円体高 (m)")},
                  f);
        },
        [&](int i) { cells(s, rowOf(r, *rows[i]), f); });
}

} // namespace

QString ResultsTableTitle()
{
    return QStringLiteral("成果表");
}

FormDesign ResultsTableDesign()
{
    FormDesign design;
    design.orientation = QPageLayout::Landscape;
    return design;
}

Outcome RenderResultsTable(const DocumentSource& source, QPagedPaintDevice& device,
                           const ProgressCallback& progress)
{
    if (!source.adjustment)
        return Outcome::failure(QStringLiteral("網平均計算の結果がありません"));
    const QString running = ResultsTableTitle() + QStringLiteral("  ") + source.sourceFile;
    return RenderDocument(device, ResultsTableDesign(), ResultsTableTitle(), running, progress,
                          [&](DocumentSheet& sheet) { drawTable(sheet, source); });
}

Outcome WriteResultsTablePdf(const DocumentSource& source, const QString& pdfPath,
                             const ProgressCallback& progress)
{
    if (!source.adjustment)
        return Outcome::failure(QStringLiteral("網平均計算の結果がありません"));
    return WritePdfFile(pdfPath, ResultsTableTitle(), [&](QPdfWriter& writer) {
        SetDesignPage(writer, ResultsTableDesign());
        return RenderResultsTable(source, writer, progress);
    });
}
