#include "dialogprompts.h"
#include "dravelwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravel"));
    // The desktop ties the windows to the launcher dravel.desktop by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("dravel"));
    // The program speaks Japanese whatever the desktop's language, and so do Qt's own
    // dialog buttons when Debian's Qt translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    DialogPrompts prompts;
    DravelWindow window(prompts);
    // Started on a report (by the program that wrote it): the box holds it already.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        window.setReportPath(arguments.at(1));
    window.show();
    return app.exec();
}
