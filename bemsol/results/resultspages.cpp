/*
 * Builds the results report's HTML pages as lists of lines, one string per line, from a
 * DocumentSource holding an adjustment. BuildResultsReportPages puts together a frame set, an
 * index, a summary, coordinate list pages of resultsListRowsPerPage points each, and one results
 * page per point that ResultsReportPoints keeps. Page numbers follow the order of that list. Each
 * page is pageHead, then tables, then pageFoot, and the list and results pages are chained by
 * navigationTable links. Every text taken from the data passes through html, so no value can break
 * a line or the markup, because the pages are read by counting lines from the line that opens a
 * table.
 */
#include "resultspages.h"

#include "adjustment/adjustmenttexts.h"
#include "checks/checksettings.h"
#include "checks/checktexts.h"
#include "geodesy/geodetictext.h"
#include "geodesy/planezone.h"

#include <cmath>

namespace {

// The frame set, index and summary link to these names and to listPage and resultsPage names; a
// renamed page must still match the pattern in IsResultsReportFile, or the save folder will not
// treat it as part of the report.
const QString indexPage = QStringLiteral("contents.htm");
const QString summaryPage = QStringLiteral("summary.htm");

// Three digits with leading zeros: listPage(7) is "list007.htm". Past 999 the number simply grows
// wider, which the pattern list[0-9]{3,} still accepts.
QString listPage(int n)
{
    return QStringLiteral("list%1.htm").arg(n, 3, 10, QChar(u'0'));
}

// Four digits with leading zeros: resultsPage(12) is "result0012.htm".
QString resultsPage(int n)
{
    return QStringLiteral("result%1.htm").arg(n, 4, 10, QChar(u'0'));
}

// A text as one line of HTML: a line break in a name or a field would shift every line
// after it.
QString html(const QString& text)
{
    // Carriage returns, line feeds and tabs become spaces before escaping, so a name "A\nB" comes
    // out as "A B" on a single line; toHtmlEscaped then escapes the markup characters.
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
    return line.toHtmlEscaped();
}

// Fixed-point text with `decimals` places, used for every metre, second and σ0 figure on the
// pages.
QString fixed(double value, int decimals)
{
    const QString text = QString::number(value, 'f', decimals);
    // The sign of a value that rounds to zero is not worth showing.
    return QString::number(text.toDouble(), 'f', decimals) == QString::number(0.0, 'f', decimals)
               ? QString::number(0.0, 'f', decimals)
               : text;
}

// Metre values are shown to the millimetre, three decimals.
QString metres(double value)
{
    return fixed(value, 3);
}

// An absent value gives an empty string, so its cell stays blank instead of showing zero.
QString metres(const std::optional<double>& value)
{
    return value ? metres(*value) : QString();
}

QString latitudeText(double degrees)
{
    return AngleTextFromDegrees(degrees, AngleKind::Latitude);
}

QString longitudeText(double degrees)
{
    return AngleTextFromDegrees(degrees, AngleKind::Longitude);
}

// A known point that reaches the report was adjusted, since ResultsReportPoints leaves fixed
// points out; every other point is a new point.
QString kindOf(const AdjustedPoint& p)
{
    return p.known ? QStringLiteral("既知点 (調整)") : QStringLiteral("新点");
}

// Used as the first cell of a list row, which is why that row's first line ends with it.
QString numberAndName(const AdjustedPoint& p)
{
    return QStringLiteral("%1 (%2)").arg(html(p.number), html(p.name));
}

// Thirteen opening lines shared by every page except the frame set, so content starts at the same
// line on each page. The charset is declared as Shift_JIS because resultsreport.cpp encodes the
// lines in that code page. The title is escaped here, so callers pass it raw.
QStringList pageHead(const QString& title)
{
    return {QStringLiteral("<html lang=\"ja\">"),
            QStringLiteral("<head>"),
            QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"),
            QStringLiteral("<title>%1</title>").arg(html(title)),
            QStringLiteral("<style type=\"text/css\">"),
            QStringLiteral("body { font-family: sans-serif; font-size: 10pt; }"),
            QStringLiteral("table.grid { border-collapse: collapse; }"),
            QStringLiteral("table.grid th, table.grid td { border: 1px solid #888; padding: 2px 6px; }"),
            QStringLiteral("table.grid th { background: #eee; font-weight: normal; }"),
            QStringLiteral(".fail { color: #c00; font-weight: bold; }"),
            QStringLiteral("</style>"),
            QStringLiteral("</head>"),
            QStringLiteral("<body>")};
}

// Closing lines appended to every page except the frame set.
const QStringList pageFoot = {QStringLiteral("</body>"), QStringLiteral("</html>")};

// The heading table every list and results page opens with.
QStringList headingTable(const QString& heading, int page, int pages)
{
    // The heading is escaped; the page position prints as "page / pages", for example "2 / 5".
    return {QStringLiteral("<table border=\"0\" width=\"100%\">"),
            QStringLiteral("<tr><td><h2>%1</h2></td><td align=\"right\">%2 / %3</td></tr>")
                .arg(html(heading))
                .arg(page)
                .arg(pages),
            QStringLiteral("</table>")};
}

// The navigation table closing a list or results page: the third line after the one that
// opens it ends in the link to the next page.
QStringList navigationTable(const QString& previous, const QString& next)
{
    // An empty `previous` leaves out the back link, as on the first page of a run. The next link
    // is always written, so the caller must give even the last page somewhere to lead.
    const QString back = previous.isEmpty()
                             ? QString()
                             : QStringLiteral("<a href=\"%1\">前のページ</a> ｜ ").arg(previous);
    return {QStringLiteral("<table width=\"100%\">"), QStringLiteral("<tr>"),
            QStringLiteral("<td align=\"center\">"),
            QStringLiteral("%1<a href=\"%2\">次のページ</a></td>").arg(back, next),
            QStringLiteral("</tr>"), QStringLiteral("</table>")};
}

// A failing verdict gets class "fail", which the page style shows in red and bold.
QString verdictCell(bool pass)
{
    return pass ? QStringLiteral("<td>%1</td>").arg(VerdictText(pass))
                : QStringLiteral("<td class=\"fail\">%1</td>").arg(VerdictText(pass));
}

// Right-aligned, with the full-width metre sign after the value; only the second row of a list
// entry uses it.
QString withUnit(const QString& value)
{
    return QStringLiteral("<td align=\"right\">%1ｍ</td>").arg(value);
}

QString rightCell(const QString& value)
{
    return QStringLiteral("<td align=\"right\">%1</td>").arg(value);
}

// σ of the earth-centred axis `k` from the point's block of N⁻¹.
std::optional<double> axisSigma(const AdjustedPoint& p, const AdjustmentResult& r, int k)
{
    // A missing σ0, or a fixed point, gives no σ and an empty cell. Otherwise σ = σ0·√q_kk, with a
    // negative diagonal element taken as zero: σ0 = 1.2 and q_kk = 0.0001 give 0.012 m.
    if (!r.summary.sigma0 || p.fixed)
        return std::nullopt;
    return *r.summary.sigma0 * std::sqrt(std::max(0.0, p.cofactor(k, k)));
}

// The coordinate list's two heading rows, as the point rows below them: the first the
// earth-centred and current values, the second the results.
QStringList listHeadings()
{
    // Each heading row has 17 headings after the two cells that span both rows, matching the 17
    // value cells in each of listRow's two rows; a new column needs its cell in listRow and a new
    // count in its assertion.
    QStringList lines{QStringLiteral("<tr>"), QStringLiteral("<th rowspan=\"2\">点番号 (点名)</th>"),
                      QStringLiteral("<th rowspan=\"2\">区分</th>")};
    for (const char* h : {"概算値 X (m)", "概算値 Y (m)", "概算値 Z (m)", "補正量 ΔX (m)",
                          "補正量 ΔY (m)", "補正量 ΔZ (m)", "最確値 X (m)", "最確値 Y (m)",
                          "最確値 Z (m)", "σX (m)", "σY (m)", "σZ (m)", "緯度 (今期)", "経度 (今期)",
                          "楕円体高 (今期) (m)", "元期への補正 Δφ (″)", "元期への補正 Δλ (″)"})
        lines << QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(h));
    lines << QStringLiteral("</tr>") << QStringLiteral("<tr>");
    for (const char* h : {"緯度 (元期)", "経度 (元期)", "X座標", "Y座標", "ジオイド高", "標高",
                          "楕円体高", "元期への補正 Δh", "σN (m)", "σE (m)", "σU (m)", "σH (m)",
                          "誤差楕円 長半径 (m)", "誤差楕円 短半径 (m)", "誤差楕円 方位角",
                          "基線数", "判定"})
        lines << QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(h));
    lines << QStringLiteral("</tr>");
    return lines;
}

// One point of the coordinate list in 39 lines: "number (name)" closing the first, the
// geoid height with its full-width metre sign on the 26th, "</tr>" last.
QStringList listRow(const AdjustmentResult& r, int index)
{
    const AdjustedPoint& p = r.points[index];
    // Corrections are adjusted minus approximate earth-centred coordinates, shown to 0.1 mm, one
    // place finer than the coordinates themselves.
    const Eigen::Vector3d correction = p.position - p.approximate;
    QStringList row{QStringLiteral("<tr><td rowspan=\"2\">%1</td>").arg(numberAndName(p)),
                    QStringLiteral("<td rowspan=\"2\">%1</td>").arg(kindOf(p))};
    for (int k = 0; k < 3; ++k)
        row << rightCell(metres(p.approximate[k]));
    for (int k = 0; k < 3; ++k)
        row << rightCell(fixed(correction[k], 4));
    for (int k = 0; k < 3; ++k)
        row << rightCell(metres(p.position[k]));
    // Per-axis σ in the earth-centred frame comes from axisSigma; the local σN, σE, σU and σH
    // further on come precomputed on the point.
    for (int k = 0; k < 3; ++k)
        row << rightCell(RoundedMetresText(axisSigma(p, r, k)));
    // The first row ends with the current-epoch position and the corrections to the reference
    // epoch, then closes and opens the second row: 21 lines so far.
    row << QStringLiteral("<td>%1</td>").arg(latitudeText(p.current.latitude))
        << QStringLiteral("<td>%1</td>").arg(longitudeText(p.current.longitude))
        << rightCell(metres(p.current.height))
        << rightCell(fixed(p.correctionLatitudeSeconds(), 5))
        << rightCell(fixed(p.correctionLongitudeSeconds(), 5)) << QStringLiteral("</tr>")
        << QStringLiteral("<tr>");
    // The second row holds the reference-epoch position and the results; metre cells here carry
    // their unit through withUnit, while the σ and ellipse cells do not.
    row << QStringLiteral("<td>%1</td>").arg(latitudeText(p.reference.latitude))
        << QStringLiteral("<td>%1</td>").arg(longitudeText(p.reference.longitude))
        << withUnit(metres(p.x)) << withUnit(metres(p.y)) << withUnit(metres(p.geoidHeight))
        << withUnit(metres(p.elevation)) << withUnit(metres(p.reference.height))
        << withUnit(fixed(p.correctionHeight(), 4)) << rightCell(RoundedMetresText(p.sigmaN))
        << rightCell(RoundedMetresText(p.sigmaE)) << rightCell(RoundedMetresText(p.sigmaU))
        << rightCell(RoundedMetresText(p.sigmaH))
        << rightCell(p.ellipse ? RoundedMetresText(p.ellipse->a) : QString())
        << rightCell(p.ellipse ? RoundedMetresText(p.ellipse->b) : QString())
        << rightCell(p.ellipse ? AngleTextFromDegrees(p.ellipse->azimuth, AngleKind::ForwardAzimuth)
                               : QString())
        << rightCell(QString::number(r.baselinesAt(index).size())) << verdictCell(p.pass)
        << QStringLiteral("</tr>");
    // Checked only in debug builds: 2 + 12 + 5 + 2 lines for the first row, 17 + 1 for the second.
    Q_ASSERT(row.size() == 39);
    return row;
}

// With no correction file the text is "なし"; otherwise the file name, followed by its title in
// parentheses when there is one.
QString semiDynamicText(const AdjustmentResult& r)
{
    if (r.semiDynamicFile.isEmpty())
        return QStringLiteral("なし");
    return r.semiDynamicTitle.isEmpty() ? r.semiDynamicFile
                                        : QStringLiteral("%1 (%2)").arg(r.semiDynamicFile, r.semiDynamicTitle);
}

QString zoneText(const AdjustmentResult& r)
{
    // The automatic marker is appended when zoneChosen is false.
    return PlaneZoneName(r.zone) + (r.zoneChosen ? QString() : QStringLiteral(" (自動)"));
}

// Where the 元期 values of the results table came from.
QString remark(const AdjustedPoint& p, const AdjustmentResult& r)
{
    // Without a semi-dynamic correction the two epochs hold the same coordinates, and the remark
    // says only that. With one, it repeats the current-epoch values that the named correction
    // carried to the reference epoch.
    if (r.semiDynamicFile.isEmpty())
        return QStringLiteral("セミ・ダイナミック補正なし (元期と今期の座標は同じ)");
    return QStringLiteral("元期の座標: 今期の緯度 %1, 経度 %2, 楕円体高 %3 m をセミ・ダイナミック補正 (%4) で元期へ")
        .arg(latitudeText(p.current.latitude), longitudeText(p.current.longitude),
             metres(p.current.height), html(semiDynamicText(r)));
}

// The work and the computation, one "<tr>" a line: the results page's second table.
QStringList workRows(const DocumentSource& s)
{
    // Work fields come first, in workFieldNames order, each read through its pointer to member of
    // the work settings, followed by eight fixed rows. Each row is a single "<tr>" line, so adding
    // or removing a row moves the line where the results page puts the point name.
    const AdjustmentResult& r = *s.adjustment;
    QList<std::pair<const char*, QString>> rows;
    for (const WorkFieldName& name : workFieldNames)
        rows.append({name.caption, s.settings.work.*name.member});
    rows += QList<std::pair<const char*, QString>>{
        {"測地系", QStringLiteral("世界測地系 (測地成果2011)")},
        {"計算", AdjustmentKindText(r)},
        {"重量", WeightsText(r.settings)},
        {"等級", SurveyClassText(r.surveyClass)},
        {"座標系", zoneText(r)},
        {"ジオイド・モデル", r.geoidModel.isEmpty() ? QStringLiteral("なし") : r.geoidModel},
        {"セミ・ダイナミック補正", semiDynamicText(r)},
        {"計算日", s.computed.isValid() ? s.computed.toString(QStringLiteral("yyyy/MM/dd")) : QString()},
    };
    QStringList lines;
    for (const auto& [label, value] : rows)
        lines << QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(QString::fromUtf8(label), html(value));
    return lines;
}

// One point's 成果表: the name on the 17th line after the second table opens, latitude,
// X, longitude, Y and elevation on the 2nd, 4th, 7th, 9th and 16th lines after the third;
// no "m" may stand before a metre value on its line.
QStringList resultsPageLines(const DocumentSource& s, int index, int page, int pages,
                             const QString& previous, const QString& next)
{
    const AdjustmentResult& r = *s.adjustment;
    const AdjustedPoint& p = r.points[index];
    // Number and name go in unescaped because pageHead escapes the whole title.
    QStringList lines = pageHead(QStringLiteral("成果表 %1 (%2)").arg(p.number, p.name));
    lines << headingTable(QStringLiteral("基準点成果表"), page, pages);

    // Second table: the work rows, then number, kind and name. The name's line position depends on
    // how many rows workRows returns.
    lines << QStringLiteral("<table class=\"grid\" border=\"1\">") << workRows(s);
    lines << QStringLiteral("<tr><th>点番号</th><td>%1</td></tr>").arg(html(p.number))
          << QStringLiteral("<tr><th>区分</th><td>%1</td></tr>").arg(kindOf(p))
          << QStringLiteral("<tr><th>点名</th><td>%1</td></tr>").arg(html(p.name))
          << QStringLiteral("</table>") << QStringLiteral("<br>");

    // Each header and each value is on its own line, so that counted from this opening line the
    // latitude is 2nd, X 4th, longitude 7th, Y 9th and elevation 16th; a line added above any of
    // them shifts it.
    lines << QStringLiteral("<table class=\"grid\" border=\"1\">")
          << QStringLiteral("<tr><th>緯度</th>")
          << QStringLiteral("<td>%1</td>").arg(latitudeText(p.reference.latitude))
          << QStringLiteral("<th>X座標</th>")
          << QStringLiteral("<td align=\"right\">%1 m</td>").arg(metres(p.x))
          << QStringLiteral("<th>座標系</th><td>%1</td></tr>").arg(PlaneZoneNumeral(r.zone))
          << QStringLiteral("<tr><th>経度</th>")
          << QStringLiteral("<td>%1</td>").arg(longitudeText(p.reference.longitude))
          << QStringLiteral("<th>Y座標</th>")
          << QStringLiteral("<td align=\"right\">%1 m</td>").arg(metres(p.y))
          << QStringLiteral("<th>等級</th><td>%1</td></tr>").arg(SurveyClassText(r.surveyClass))
          << QStringLiteral("<tr><th>楕円体高</th>")
          << QStringLiteral("<td align=\"right\">%1 m</td>").arg(metres(p.reference.height))
          << QStringLiteral("<th>ジオイド高</th>")
          << QStringLiteral("<td align=\"right\">%1 m</td>").arg(metres(p.geoidHeight))
          << QStringLiteral("<th>標高</th>")
          << QStringLiteral("<td align=\"right\">%1 m</td>").arg(metres(p.elevation))
          << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("<br>");

    // The σ and ellipse values sit in one row on a single line; the positions promised above do
    // not count inside this table.
    lines << QStringLiteral("<table class=\"grid\" border=\"1\">")
          << QStringLiteral("<tr><th>σN</th><th>σE</th><th>σU</th><th>σH</th><th>誤差楕円 長半径</th>"
                            "<th>短半径</th><th>方位角</th><th>判定</th></tr>")
          << QStringLiteral("<tr>%1%2%3%4%5%6%7%8</tr>")
                 .arg(rightCell(RoundedMetresText(p.sigmaN)), rightCell(RoundedMetresText(p.sigmaE)),
                      rightCell(RoundedMetresText(p.sigmaU)), rightCell(RoundedMetresText(p.sigmaH)),
                      rightCell(p.ellipse ? RoundedMetresText(p.ellipse->a) : QString()),
                      rightCell(p.ellipse ? RoundedMetresText(p.ellipse->b) : QString()),
                      rightCell(p.ellipse ? AngleTextFromDegrees(p.ellipse->azimuth,
                                                                 AngleKind::ForwardAzimuth)
                                          : QString()),
                      verdictCell(p.pass))
          << QStringLiteral("</table>") << QStringLiteral("<br>");

    lines << QStringLiteral("<table class=\"grid\" border=\"1\">")
          << QStringLiteral("<tr><th>備考</th><td>%1</td></tr>").arg(remark(p, r))
          << QStringLiteral("</table>");
    // The navigation table closes the page, with `previous` and `next` chosen by
    // BuildResultsReportPages.
    lines << navigationTable(previous, next) << pageFoot;
    return lines;
}

QStringList frameSetLines(const DocumentSource& s)
{
    const QString work = s.settings.work.workName;
    // The entry page shows the index in a 200-pixel left frame and the summary in the "main"
    // frame. A link to the index is given for browsers without frames. The escaped work name is
    // added to the title only when it is set.
    return {QStringLiteral("<html lang=\"ja\">"),
            QStringLiteral("<head>"),
            QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"),
            QStringLiteral("<title>三次元網平均計算結果%1</title>")
                .arg(work.isEmpty() ? QString() : QStringLiteral(" ") + html(work)),
            QStringLiteral("</head>"),
            QStringLiteral("<frameset cols=\"200,*\">"),
            QStringLiteral("<frame src=\"%1\" name=\"contents\">").arg(indexPage),
            QStringLiteral("<frame src=\"%1\" name=\"main\">").arg(summaryPage),
            QStringLiteral("<noframes>"),
            QStringLiteral("<body><a href=\"%1\">目次</a></body>").arg(indexPage),
            QStringLiteral("</noframes>"),
            QStringLiteral("</frameset>"),
            QStringLiteral("</html>")};
}

// The index: one line a link, and no other line naming 座標の計算結果 or 成果表 with a
// page, as the last such line is the one that counts.
QStringList indexLines(const AdjustmentResult& r, int points)
{
    QStringList lines = pageHead(QStringLiteral("目次"));
    // The links open in the main frame and point at the first list page and the first results
    // page; later pages are reached through each page's navigation links.
    lines << QStringLiteral("<h3>三次元網平均計算結果</h3>") << QStringLiteral("<ul>")
          << QStringLiteral("<li><a href=\"%1\" target=\"main\">計算の概要</a></li>").arg(summaryPage)
          << QStringLiteral("<li><a href=\"%1\" target=\"main\">座標の計算結果</a></li>").arg(listPage(1))
          << QStringLiteral("<li><a href=\"%1\" target=\"main\">成果表</a></li>").arg(resultsPage(1))
          << QStringLiteral("</ul>")
          << QStringLiteral("<p>%1 点<br>%2</p>").arg(points).arg(html(AdjustmentKindText(r)))
          << pageFoot;
    return lines;
}

QStringList summaryLines(const DocumentSource& s, const QList<int>& shown)
{
    const AdjustmentResult& r = *s.adjustment;
    const AdjustmentSummary& m = r.summary;
    QStringList lines = pageHead(QStringLiteral("計算の概要"));
    lines << QStringLiteral("<h1>三次元網平均計算結果</h1>");
    if (!s.sourceFile.isEmpty())
        lines << QStringLiteral("<p>%1</p>").arg(html(s.sourceFile));
    // σ0 and the χ² result are optional, and a missing one leaves its cell blank. When globalTest
    // is set, chi2Limit is read without a check, so the result must set both together.
    lines << QStringLiteral("<table class=\"grid\" border=\"1\">") << workRows(s)
          << QStringLiteral("</table>") << QStringLiteral("<h2>計算の結果</h2>")
          << QStringLiteral("<table class=\"grid\" border=\"1\">")
          << QStringLiteral("<tr><th>観測数</th><td align=\"right\">%1</td></tr>").arg(m.observations)
          << QStringLiteral("<tr><th>未知数</th><td align=\"right\">%1</td></tr>").arg(m.unknowns)
          << QStringLiteral("<tr><th>自由度</th><td align=\"right\">%1</td></tr>").arg(m.dof)
          << QStringLiteral("<tr><th>単位重量当たりの標準偏差 σ0</th><td align=\"right\">%1</td></tr>")
                 .arg(m.sigma0 ? fixed(*m.sigma0, 3) : QString())
          << QStringLiteral("<tr><th>vPv</th><td align=\"right\">%1</td></tr>").arg(fixed(m.vPv, 3))
          << QStringLiteral("<tr><th>χ2 検定 (有意水準 5%)</th><td>%1</td></tr>")
                 .arg(m.globalTest ? QStringLiteral("%1 (限界値 %2)")
                                         .arg(*m.globalTest ? QStringLiteral("棄却されない")
                                                            : QStringLiteral("棄却"),
                                              fixed(*m.chi2Limit, 3))
                                   : QString())
          << QStringLiteral("<tr><th>判定</th>%1</tr>").arg(verdictCell(m.pass))
          << QStringLiteral("</table>") << QStringLiteral("<h2>成果表の点</h2>")
          << QStringLiteral("<table class=\"grid\" border=\"1\">")
          << QStringLiteral("<tr><th>点番号</th><th>点名</th><th>区分</th><th>X座標 (m)</th>"
                            "<th>Y座標 (m)</th><th>標高 (m)</th><th>判定</th></tr>");
    // Rows link by their place in `shown`: the third shown point links to result0003.htm, the same
    // numbering BuildResultsReportPages gives the results pages.
    for (int n = 0; n < shown.size(); ++n) {
        const AdjustedPoint& p = r.points[shown[n]];
        lines << QStringLiteral("<tr><td><a href=\"%1\">%2</a></td><td>%3</td><td>%4</td>%5%6%7%8</tr>")
                     .arg(resultsPage(n + 1), html(p.number), html(p.name), kindOf(p),
                          rightCell(metres(p.x)), rightCell(metres(p.y)),
                          rightCell(metres(p.elevation)), verdictCell(p.pass));
    }
    lines << QStringLiteral("</table>");
    // The same warning WriteResultsReport returns is written into the summary in red.
    if (const QString warning = ResultsReportWarning(r); !warning.isEmpty())
        lines << QStringLiteral("<p class=\"fail\">%1</p>").arg(html(warning));
    lines << pageFoot;
    return lines;
}

} // namespace

// Indices in result order, skipping fixed points; the list is empty when every point is fixed, and
// then no report is built.
QList<int> ResultsReportPoints(const AdjustmentResult& result)
{
    QList<int> shown;
    for (int i = 0; i < result.points.size(); ++i)
        if (!result.points[i].fixed)
            shown << i;
    return shown;
}

QList<HtmlPage> BuildResultsReportPages(const DocumentSource& source)
{
    // Requires source.adjustment to be set; ResultsReportPages checks this before calling.
    const AdjustmentResult& r = *source.adjustment;
    const QList<int> shown = ResultsReportPoints(r);
    if (shown.isEmpty())
        return {};
    const int points = int(shown.size());
    // A ceiling division: 120 points at 50 a page give (120 + 49) / 50 = 3 list pages.
    const int listPages = (points + resultsListRowsPerPage - 1) / resultsListRowsPerPage;

    // Pages are returned in this order (frame set, index, summary, lists, results), and the writer
    // writes them in the same order.
    QList<HtmlPage> pages{{resultsReportFrameSet, frameSetLines(source)},
                          {indexPage, indexLines(r, points)},
                          {summaryPage, summaryLines(source, shown)}};
    // The list's last page leads on to the first results page: that is where Dravel
    // knows the list has ended.
    for (int n = 1; n <= listPages; ++n) {
        QStringList lines = pageHead(QStringLiteral("座標の計算結果"));
        lines << headingTable(QStringLiteral("座標の計算結果"), n, listPages)
              << QStringLiteral("<table class=\"grid\" border=\"1\">") << listHeadings();
        // Page n covers shown indices first to first + 49, cut off at the last point: page 3 of
        // 120 points holds shown[100] to shown[119].
        const int first = (n - 1) * resultsListRowsPerPage;
        for (int i = first; i < std::min(points, first + resultsListRowsPerPage); ++i)
            lines << listRow(r, shown[i]);
        lines << QStringLiteral("</table>")
              << navigationTable(n > 1 ? listPage(n - 1) : QString(),
                                 n < listPages ? listPage(n + 1) : resultsPage(1))
              << pageFoot;
        pages.append({listPage(n), std::move(lines)});
    }
    // The first results page goes back to the last list page, and the last one leads on to the
    // summary, so next links never end.
    for (int n = 1; n <= points; ++n)
        pages.append({resultsPage(n),
                      resultsPageLines(source, shown[n - 1], n, points,
                                       n > 1 ? resultsPage(n - 1) : listPage(listPages),
                                       n < points ? resultsPage(n + 1) : summaryPage)});
    return pages;
}
