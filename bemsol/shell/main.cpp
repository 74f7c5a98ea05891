#include "mainwindow.h"
#include "logindialog.h"
#include "singleinstance.h"
#include "userdialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bemsol"));
    // The desktop ties the windows to the launcher bemsol.desktop by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("bemsol"));
    // The program speaks Japanese whatever the desktop's language, and so do Qt's own
    // dialog buttons when Debian's Qt translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    const QStringList arguments = QCoreApplication::arguments();
    const QString named =
        arguments.size() > 1 ? QDir::current().absoluteFilePath(arguments.at(1)) : QString();

    // A second copy hands the file it was started with to the running one, which opens
    // it; then it ends, saying nothing.
    SingleInstance instance;
    if (!instance.acquire()) {
        if (!named.isEmpty())
            instance.handOver(named);
        return 0;
    }
    // Files handed over while the login dialog shows wait for the main window.
    QStringList handedEarly;
    const QMetaObject::Connection early = QObject::connect(
        &instance, &SingleInstance::fileHandedOver, [&handedEarly](const QString& path) { handedEarly << path; });

    const QString programDir = QCoreApplication::applicationDirPath();
    QtUserDialogs dialogs;
    LoginDialog login(LoginFileStore(FileLocations::ForProgramDir(programDir)), dialogs);
    if (login.exec() != QDialog::Accepted)
        return 0;

    MainWindow window(programDir, login.userName(), dialogs);
    window.show();
    // A file named on the command line is opened as if chosen with 開く.
    if (!named.isEmpty())
        window.openFile(named);
    QObject::disconnect(early);
    QObject::connect(&instance, &SingleInstance::fileHandedOver, &window, &MainWindow::openHandedFile);
    for (const QString& path : std::as_const(handedEarly))
        window.openHandedFile(path);
    return app.exec();
}
