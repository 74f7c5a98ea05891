/*
 * Writes the results report into a folder. ResultsReportPages builds the pages when there is an
 * adjustment, and each page's lines are joined with CR LF and encoded to Shift_JIS.
 * WriteResultsReport opens a SaveFolder that recognises report files through IsResultsReportFile,
 * adds each page, then commits, returning the first failure. After a successful commit,
 * ResultsReportWarning lists points lacking an elevation or a geoid height, or with numbers longer
 * than five characters, and returns them as a success with a warning.
 */
#include "resultsreport.h"

#include "resultspages.h"

#include "model/savefolder.h"
#include "model/textcodec.h"

#include <QRegularExpression>

namespace {

// The pages as Dravel reads them: code page 932, CR LF after every line.
Result<QByteArray> encodedPage(const HtmlPage& page)
{
    // The whole page is encoded in one go, with a final CR LF. Only if that fails is each line
    // encoded alone, to put the first line that cannot be encoded into the message.
    if (std::optional<QByteArray> bytes =
            EncodeShiftJis(page.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
        return *std::move(bytes);
    // Name the text: a point name or a work field the code page has no character for.
    for (const QString& line : page.lines) {
        if (!EncodeShiftJis(line))
            return Outcome::failure(
                QStringLiteral("結果レポートに書けない文字があります (シフトJISにない文字): %1\n%2")
                    .arg(page.fileName, line));
    }
    // Reached when every line encodes on its own but the joined page does not; the message then
    // names only the file.
    return Outcome::failure(QStringLiteral("結果レポートに書けない文字があります: %1").arg(page.fileName));
}

// Numbers of the report's points, in report order, for which `missing` is true; the capture-free
// lambdas in ResultsReportWarning convert to this function pointer.
QStringList numbersOf(const AdjustmentResult& r, bool (*missing)(const AdjustedPoint&))
{
    QStringList numbers;
    for (const int i : ResultsReportPoints(r))
        if (missing(r.points[i]))
            numbers << r.points[i].number;
    return numbers;
}

// A warning names a few points and counts the rest: a network of thousands would
// otherwise fill the screen with numbers.
QString listed(const QStringList& numbers)
{
    // Fourteen numbers give the first ten, then a count of the remaining 4.
    constexpr int shown = 10;
    if (numbers.size() <= shown)
        return numbers.join(QStringLiteral(", "));
    return numbers.first(shown).join(QStringLiteral(", ")) +
           QStringLiteral(" ほか %1 点").arg(numbers.size() - shown);
}

} // namespace

QList<HtmlPage> ResultsReportPages(const DocumentSource& source)
{
    if (!source.adjustment)
        return {};
    return BuildResultsReportPages(source);
}

QString ResultsReportWarning(const AdjustmentResult& result)
{
    QStringList parts;
    const QStringList noElevation =
        numbersOf(result, [](const AdjustedPoint& p) { return !p.elevation.has_value(); });
    if (!noElevation.isEmpty())
        parts << QStringLiteral("標高のない点は標高を空欄にしました: %1")
                     .arg(listed(noElevation));
    const QStringList noGeoid =
        numbersOf(result, [](const AdjustedPoint& p) { return !p.geoidHeight.has_value(); });
    if (!noGeoid.isEmpty())
        parts << QStringLiteral("ジオイド高のない点はジオイド高を空欄にしました (Dravel はこの結果レポートを"
                                "読めません。ジオイド・モデルを指定してください): %1")
                     .arg(listed(noGeoid));
    const QStringList longNumbers =
        numbersOf(result, [](const AdjustedPoint& p) { return p.number.size() > 5; });
    if (!longNumbers.isEmpty())
        parts << QStringLiteral("点番号が5文字を超える点があります (数値成果ファイルの点番号は5文字までのため、"
                                "Dravel はこの結果レポートを読めません): %1")
                     .arg(listed(longNumbers));
    return parts.join(u'\n');
}

bool IsResultsReportFile(const QString& fileName)
{
    // Matches the page names the builder produces, so SaveFolder can tell report files in the
    // folder apart from other files there.
    static const QRegularExpression own(
        QStringLiteral("^(report|contents|summary|list[0-9]{3,}|result[0-9]{4,})\\.htm$"));
    return own.match(fileName).hasMatch();
}

Outcome WriteResultsReport(const DocumentSource& source, const QString& folder)
{
    if (!source.adjustment)
        return Outcome::failure(QStringLiteral("網平均計算の結果がないため、結果レポートを書けません。"));
    const QList<HtmlPage> pages = ResultsReportPages(source);
    // With an adjustment present, an empty page list means every point was held fixed.
    if (pages.isEmpty())
        return Outcome::failure(
            QStringLiteral("固定点のほかに平均計算した点がないため、結果レポートに書く点がありません。"));
    SaveFolder saved(folder, IsResultsReportFile);
    if (Outcome opened = saved.open(); !opened)
        return opened;
    // Stops at the first page that fails to encode or to be added, before the commit is reached.
    for (const HtmlPage& page : pages) {
        const Result<QByteArray> bytes = encodedPage(page);
        if (!bytes)
            return bytes.outcome();
        if (Outcome added = saved.add(page.fileName, *bytes); !added)
            return added;
    }
    if (Outcome committed = saved.commit(); !committed)
        return committed;
    // Worked out only after a successful commit, so a warning never hides a write failure.
    const QString warning = ResultsReportWarning(*source.adjustment);
    return warning.isEmpty() ? Outcome::success() : Outcome::successWithWarning(warning);
}
