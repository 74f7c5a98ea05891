#include "formrendering.h"

#include "formpainter.h"
#include "reportdatabase.h"
#include "reportreader.h"

namespace {

// One pass over the joined rows, drawing each on `page`. `progress` hears the rows drawn
// out of all; when it says stop, the pass ends with CancelledOutcome().
Outcome drawRows(ReportDatabase& database, FormPainter& page, const ProgressCallback& progress,
                 const FormRowDrawer& drawRow)
{
    ReportReader rows(database.connection());
    if (const Outcome started = rows.start(); !started)
        return ReportDatabaseFailure(QStringLiteral("帳票データベースを読めません"),
                                     database.filePath(), started.message);
    const qint64 total = progress ? rows.rowCount() : 0;
    qint64 drawn = 0;
    while (rows.next()) {
        // A row is a page or more, a few milliseconds: asking every few rows keeps the
        // cancel button quick.
        if (progress && drawn % 8 == 0 && !progress(drawn, total))
            return CancelledOutcome();
        ++drawn;
        if (const Outcome outcome = drawRow(page, rows); !outcome)
            return outcome;
    }
    // A row that could not be read ends the form short: that is no form to hand out.
    if (const Outcome& stepped = rows.steppedOutcome(); !stepped)
        return ReportDatabaseFailure(QStringLiteral("帳票データベースを読めません"),
                                     database.filePath(), stepped.message);
    // A form without rows still has its one page.
    if (drawn == 0)
        page.startPage();
    return Outcome::success();
}

} // namespace

Outcome RenderForm(ReportDatabase& database, QPagedPaintDevice& device, int* pages,
                   const ProgressCallback& progress, const FormRowDrawer& drawRow)
{
    if (!database.isOpen())
        return database.notOpenOutcome();
    // Laid out once without drawing, for the number of pages each page names. Only the
    // page breaks are worked out there, a small part of the drawing, so it goes unreported.
    FormPainter counter{FormDesign{}};
    counter.numberPages(0);
    if (const Outcome counted = drawRows(database, counter, {}, drawRow); !counted)
        return counted;

    FormPainter page(device);
    if (!page.isActive())
        return Outcome::failure(QStringLiteral("帳票を描けません"));
    page.numberPages(counter.pageCount());
    if (const Outcome drawn = drawRows(database, page, progress, drawRow); !drawn) {
        page.finish();
        return drawn;
    }
    if (pages)
        *pages = page.pageCount();
    if (!page.finish())
        return Outcome::failure(QStringLiteral("帳票を書き出せません"));
    return Outcome::success();
}
