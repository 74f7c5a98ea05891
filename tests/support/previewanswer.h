#pragma once

// Answers a modal print preview from a timer: records its page count, title and page
// layout, then closes it.

#include <QApplication>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QString>
#include <QTimer>
#include <functional>

struct SeenPreview
{
    int pages = -1; // -1 when no preview appeared
    QString name;   // the dialog's object name
    QString title;
    QPageLayout layout;
};

// Runs `show`, which opens the preview, and tells what the preview showed; `choose` may
// change the printer's paper before the preview is closed, as a user would there.
inline SeenPreview answerPreview(const std::function<void()>& show,
                                 const std::function<void(QPrinter&)>& choose = {})
{
    SeenPreview seen;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
            seen.pages = widget->pageCount();
        seen.name = dialog->objectName();
        seen.title = dialog->windowTitle();
        seen.layout = dialog->printer()->pageLayout();
        if (choose)
            choose(*dialog->printer());
        dialog->reject();
    });
    timer.start();
    show();
    return seen;
}
