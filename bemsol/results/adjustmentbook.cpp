/*
 * Draws the 三次元網平均計算簿 onto a paged device, or into a PDF file. RenderAdjustmentBook refuses a
 * source without an adjustment. Otherwise it hands RenderDocument a callback that sets the sheet's
 * row total, draws the cover and then lets AdjustmentBookSections draw the numbered sections.
 * WriteAdjustmentBookPdf makes the same check before WritePdfFile is called. It then sets the
 * design page on the writer and renders into it.
 */
#include "adjustmentbook.h"

#include "adjustmentbooksections.h"
#include "documentsheet.h"
#include "resulttexts.h"

#include "adjustment/adjustmenttexts.h"
#include "checks/checksettings.h"
#include "geodesy/planezone.h"
#include "model/pdffile.h"

#include <QPdfWriter>

namespace {

QString orNone(const QString& text)
{
    // An empty text is printed as "なし", so the cover never shows a blank value.
    return text.isEmpty() ? QStringLiteral("なし") : text;
}

// The head of the first page: the work, the class and the date, and how the network was
// adjusted and with which files.
void drawCover(DocumentSheet& s, const DocumentSource& source)
{
    // Dereferenced without a check, because drawBook is only reached through RenderAdjustmentBook
    // after it has refused a null adjustment.
    const AdjustmentResult& r = *source.adjustment;
    const WorkFields& work = source.settings.work;
    s.title(AdjustmentBookTitle());
    const double half = s.width() / 2;
    // Draws one full-width label and value pair and moves down by rowH + 1.
    const auto line = [&](const QString& label, const QString& value) {
        s.pair(0, s.width(), label, value);
        s.y += DocumentSheet::rowH + 1;
    };
    line(QStringLiteral("作業名"), work.workName);
    line(QStringLiteral("地区名"), work.areaName);
    // Two half-width pairs share this row, so y is advanced once below instead of through `line`.
    s.pair(0, half, QStringLiteral("測量の級"), SurveyClassText(r.surveyClass));
    s.pair(half, half, QStringLiteral("計算日"), source.computed.toString(QStringLiteral("yyyy年M月d日")));
    s.y += DocumentSheet::rowH + 1;
    line(QStringLiteral("観測データ"), source.sourceFile);
    line(QStringLiteral("計算の種類"), AdjustmentKindText(r));
    line(QStringLiteral("重み"), WeightsText(r.settings));
    line(QStringLiteral("測地系"), DatumText());
    // When no zone was chosen in the settings, a note says the nearest zone to the network was
    // used.
    line(QStringLiteral("座標系"),
         PlaneZoneName(r.zone) + (r.zoneChosen ? QString() : QStringLiteral(" (網に最も近い系)")));
    // Trimming drops the trailing spaces when the title is empty.
    line(QStringLiteral("ｾﾐ･ﾀﾞｲﾅﾐｯｸ補正"),
         r.semiDynamicFile.isEmpty()
             ? QStringLiteral("なし (元期 = 今期)")
             : QStringLiteral("%1  %2").arg(r.semiDynamicFile, r.semiDynamicTitle).trimmed());
    line(QStringLiteral("ジオイド・モデル"), orNone(r.geoidModel));
    line(QStringLiteral("基線数"),
         QStringLiteral("%1 (平均に使用 %2, 出力しない %3, 使用できない %4)")
             .arg(r.baselineCount)
             .arg(r.baselines.size())
             .arg(r.switchedOffCount)
             .arg(r.unusable.size()));
    s.y += DocumentSheet::gap;
}

void drawBook(DocumentSheet& s, const DocumentSource& source)
{
    const AdjustmentResult& r = *source.adjustment;
    // Counts one row per known point, five per point and two per baseline. For example, 3 known
    // points, 10 points and 20 baselines give 3 + 50 + 40 = 93. The qint64 casts make the
    // multiplications in 64 bits.
    s.setTotalRows(r.knownPoints.size() + 5 * qint64(r.points.size()) + 2 * qint64(r.baselines.size()));
    drawCover(s, source);
    AdjustmentBookSections sections(r, s);
    sections.draw();
}

} // namespace

QString AdjustmentBookTitle()
{
    return QStringLiteral("三次元網平均計算簿");
}

Outcome RenderAdjustmentBook(const DocumentSource& source, QPagedPaintDevice& device,
                             const ProgressCallback& progress)
{
    if (!source.adjustment)
        return Outcome::failure(QStringLiteral("網平均計算の結果がありません"));
    // The running header is the title, two spaces and the observation file.
    const QString running = AdjustmentBookTitle() + QStringLiteral("  ") + source.sourceFile;
    return RenderDocument(device, FormDesign{}, AdjustmentBookTitle(), running, progress,
                          [&](DocumentSheet& sheet) { drawBook(sheet, source); });
}

Outcome WriteAdjustmentBookPdf(const DocumentSource& source, const QString& pdfPath,
                               const ProgressCallback& progress)
{
    // Checked again here, so a missing adjustment fails before WritePdfFile is called.
    if (!source.adjustment)
        return Outcome::failure(QStringLiteral("網平均計算の結果がありません"));
    return WritePdfFile(pdfPath, AdjustmentBookTitle(), [&](QPdfWriter& writer) {
        // The page is set on the writer before anything is drawn into it.
        SetDesignPage(writer);
        return RenderAdjustmentBook(source, writer, progress);
    });
}
