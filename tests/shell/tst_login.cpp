/*
 * Exercises the login shell with Qt Test: parsing of the login file, the login dialog's first-run
 * registration and password check, the choice between the login file beside the program and the
 * one in the user's folder, and the single-instance lock. Each dialog test builds a LoginDialog
 * over a LoginFileStore of temporary folders and a FakeUserDialogs, which records messages instead
 * of showing them, so the assertions read dialogs.messages. Registration tests read the written
 * file back as raw bytes and check its permissions. Several then build a second LoginDialog over
 * the same folders to see what the next start finds.
 */
#include "fakeuserdialogs.h"
#include "filebytes.h"
#include "model/textcodec.h"
#include "shell/logindialog.h"
#include "shell/loginfile.h"
#include "shell/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSysInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only the owner may read or write: the file holds the password as typed.
bool ownerOnly(const QString& path)
{
    // Only the owner read and write bits may be set, and neither owner execute nor any group or
    // other bit. For example, mode 0600 passes, while 0644 and 0700 both fail.
    const QFile::Permissions p = QFileInfo(path).permissions();
    const QFile::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The first test needs both owner bits together, since one of them alone would compare
    // unequal. The second rejects the file if any forbidden bit is present.
    return (p & (QFileDevice::ReadOwner | QFileDevice::WriteOwner)) == (QFileDevice::ReadOwner | QFileDevice::WriteOwner)
           && !(p & (others | QFileDevice::ExeOwner));
}

// The optional result of EncodeShiftJis is dereferenced without a check, so this helper is only
// given text that Shift-JIS can encode. Fixtures with Japanese names are built through it so that
// byte comparisons match the file as it is written.
QByteArray sjis(const QString& text)
{
    return *EncodeShiftJis(text);
}

} // namespace

// Each private slot is a test function that QTEST_MAIN runs in order. A slot ending in _data
// supplies rows to the slot of the same name, which reads them with QFETCH.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void parsesLoginFile_data();
    void parsesLoginFile();
    void firstRunRegisters();
    void registrationRefusesBadValues_data();
    void registrationRefusesBadValues();
    void registrationFallsBackToUserFolder();
    void loginFileChosen_data();
    void loginFileChosen();
    void registrationOverwritesInvalidFileBeside_data();
    void registrationOverwritesInvalidFileBeside();
    void registrationThatCannotWriteStaysOpen();
    void loginChecksThePassword();
    void cancelEndsWithoutLogin();
    void secondCopyIsRefused();
    void crashedCopyDoesNotBlock();
};

// The header line must match exactly, case included: "other header" differs only in one lowercase
// letter and is refused. A final line end is optional and an empty quoted password is accepted. A
// missing password line or an empty file is refused.
void TestLogin::parsesLoginFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    // The Japanese user name is stored as Shift-JIS bytes but compared after decoding, as a
    // QString.
    QTest::newRow("as written") << sjis("\"Bemsol Making Syubo And Kibo\"\r\n\"山田\"\r\n\"pw\"\r\n")
                                << true << "山田" << "pw";
    QTest::newRow("no final line end") << QByteArray("\"Bemsol Making Syubo And Kibo\"\r\n\"u\"\r\n\"p\"")
                                       << true << "u" << "p";
    QTest::newRow("empty password") << QByteArray("\"Bemsol Making Syubo And Kibo\"\r\n\"u\"\r\n\"\"\r\n")
                                    << true << "u" << "";
    QTest::newRow("other header") << QByteArray("\"Bemsol making Syubo And Kibo\"\r\n\"u\"\r\n\"p\"\r\n")
                                  << false << "" << "";
    QTest::newRow("password missing") << QByteArray("\"Bemsol Making Syubo And Kibo\"\r\n\"u\"\r\n")
                                      << false << "" << "";
    QTest::newRow("empty file") << QByteArray() << false << "" << "";
}

void TestLogin::parsesLoginFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QString, user);
    QFETCH(QString, password);
    // A refused file gives an empty optional, so the fields are read only for rows expected to be
    // valid.
    const std::optional<LoginRecord> record = ParseLoginFile(bytes);
    QCOMPARE(record.has_value(), valid);
    if (valid) {
        QCOMPARE(record->userName, user);
        QCOMPARE(record->password, password);
    }
}

void TestLogin::firstRunRegisters()
{
    QTemporaryDir program, user;
    // A file that is not ours counts as absent and is overwritten, readable by all
    // before and by its owner alone after.
    writeFile(program.filePath("prtct.dat"), "something else\r\n");
    // The foreign file starts readable by group and others. The ownerOnly check at the end
    // therefore shows that registration sets the permissions itself rather than keeping the old
    // ones.
    QVERIFY(QFile::setPermissions(program.filePath("prtct.dat"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther));
    FakeUserDialogs dialogs;
    // FileLocations takes the program folder first and the user's folder second; the login file is
    // looked for as prtct.dat in them.
    LoginDialog login(LoginFileStore(FileLocations(program.path(), user.path())), dialogs);
    login.show();

    // On a first run the user-name box is enabled and starts empty, ready for registration.
    QVERIFY(login.firstRun());
    QVERIFY(login.userNameBox()->isEnabled());
    QVERIFY(login.userNameBox()->text().isEmpty());
    QCOMPARE(login.windowTitle(), QStringLiteral("ﾛｸﾞｵﾝ"));

    login.userNameBox()->setText(QStringLiteral("測量 太郎"));
    // OK with a name but no password raises one message, in a box titled like the dialog, and the
    // dialog stays open.
    QTest::mouseClick(login.okButton(), Qt::LeftButton);
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].message, QStringLiteral("ﾊﾟｽﾜｰﾄﾞを入力してください"));
    QCOMPARE(dialogs.messages[0].title, QStringLiteral("ﾛｸﾞｵﾝ"));
    QVERIFY(login.isVisible());

    // The Return key in the password box acts as OK. The message count staying at 1 shows that
    // this second attempt raised nothing new.
    QTest::keyClicks(login.passwordBox(), QStringLiteral("Secret1"));
    QTest::keyClick(login.passwordBox(), Qt::Key_Return); // OK is the default button
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(login.loginSucceeded());
    QVERIFY(!login.isVisible());
    QCOMPARE(login.userName(), QStringLiteral("測量 太郎"));
    // The file holds three quoted lines, each ended by CR LF: the fixed header, the user name and
    // the password, all in Shift-JIS.
    QCOMPARE(readFile(program.filePath("prtct.dat")),
             sjis("\"Bemsol Making Syubo And Kibo\"\r\n\"測量 太郎\"\r\n\"Secret1\"\r\n"));
    QVERIFY(ownerOnly(program.filePath("prtct.dat")));
    // When the program folder is writable, only it is written; the user folder gets no file.
    QVERIFY(!QFile::exists(user.filePath("prtct.dat")));
}

// Each row is one refused registration. The message column holds the expected text, or an empty
// string where only the count of messages is checked. The focused column holds the object name of
// the box that should get focus.
void TestLogin::registrationRefusesBadValues_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    QTest::newRow("empty user name") << "" << "pw" << "ﾕｰｻﾞｰ名を入力してください" << "txtUserName";
    QTest::newRow("quote in user name") << "a\"b" << "pw" << "ﾕｰｻﾞｰ名とﾊﾟｽﾜｰﾄﾞに \" は使えません"
                                        << "txtUserName";
    QTest::newRow("quote in password") << "a" << "p\"w" << "ﾕｰｻﾞｰ名とﾊﾟｽﾜｰﾄﾞに \" は使えません"
                                       << "txtPassword";
    // The emoji has no Shift-JIS code, so the password cannot be stored and registration refuses
    // it; only the fact that one message appears is checked.
    QTest::newRow("no Shift-JIS code") << "a" << "p😀" << "" << "txtPassword";
}

void TestLogin::registrationRefusesBadValues()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QTemporaryDir program, user;
    FakeUserDialogs dialogs;
    LoginDialog login(LoginFileStore(FileLocations(program.path(), user.path())), dialogs);
    login.show();
    // The later checks read QApplication::focusWidget, which needs the dialog to be the active
    // window first.
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.userNameBox()->setText(userName);
    login.passwordBox()->setText(password);
    QTest::mouseClick(login.okButton(), Qt::LeftButton);

    QCOMPARE(dialogs.messages.size(), 1);
    if (!message.isEmpty())
        QCOMPARE(dialogs.messages[0].message, message);
    QVERIFY(login.isVisible());
    QVERIFY(!login.loginSucceeded());
    // The box holding the bad value takes focus and has all of its text selected, so typing
    // replaces it.
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    auto* box = login.findChild<QLineEdit*>(focused);
    QCOMPARE(box->selectedText(), box->text());
    // A refused registration writes no file at all.
    QVERIFY(!QFile::exists(program.filePath("prtct.dat")));
}

// The user folder root/user/Bemsol does not exist beforehand, so the fallback must create the
// folder path before it writes the file.
void TestLogin::registrationFallsBackToUserFolder()
{
    QTemporaryDir root;
    // A plain file where the program's folder should be: nothing can be written there.
    writeFile(root.filePath("program"), "x");
    const QString userDir = root.filePath("user/Bemsol");
    FakeUserDialogs dialogs;
    {
        LoginDialog login(LoginFileStore(FileLocations(root.filePath("program"), userDir)), dialogs);
        login.userNameBox()->setText("u");
        login.passwordBox()->setText("p");
        QTest::mouseClick(login.okButton(), Qt::LeftButton);
        QVERIFY(login.loginSucceeded());
    }
    // Falling back to the user's folder is silent: no message is raised.
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(QFile::exists(userDir + "/prtct.dat"));

    // The next start finds the registration there.
    LoginDialog again(LoginFileStore(FileLocations(root.filePath("program"), userDir)), dialogs);
    // The second dialog finds the registration in the user's folder, so it is not a first run and
    // shows the registered name.
    QVERIFY(!again.firstRun());
    QCOMPARE(again.userNameBox()->text(), QStringLiteral("u"));
}

namespace {

// The two valid fixtures differ only in the user name, so each test can tell which file was read.
// notALoginFile lacks the header line, so it parses as invalid.
const QByteArray loginOfYamada = "\"Bemsol Making Syubo And Kibo\"\r\n\"yamada\"\r\n\"pw\"\r\n";
const QByteArray loginOfSuzuki = "\"Bemsol Making Syubo And Kibo\"\r\n\"suzuki\"\r\n\"pw\"\r\n";
const QByteArray notALoginFile = "registered elsewhere\r\n";

// A program folder, plain (a portable copy) or as an installed bin/ beside
// share/bemsol, and a user's data folder, each with the login file given (none when
// empty).
struct LoginFolders
{
    // root owns the whole temporary tree and removes it when the struct is destroyed. program and
    // user are paths inside that tree.
    QTemporaryDir root;
    QString program;
    QString user;

    // An installed layout puts the program in usr/bin beside a usr/share folder, while a portable
    // copy uses a single folder. An empty byte array means that no file is written in that folder.
    LoginFolders(bool installed, const QByteArray& beside, const QByteArray& own)
        : program(root.filePath(installed ? "usr/bin" : "portable")), user(root.filePath("home/Bemsol"))
    {
        QDir().mkpath(program);
        QDir().mkpath(user);
        if (installed)
            QDir().mkpath(root.filePath("usr/share/bemsol"));
        if (!beside.isEmpty())
            writeFile(program + "/prtct.dat", beside);
        if (!own.isEmpty())
            writeFile(user + "/prtct.dat", own);
    }

    // Each call builds a new store over the same two paths, so a second dialog reads the files as
    // they stand at that moment.
    LoginFileStore store() const { return LoginFileStore(FileLocations(program, user)); }
};

} // namespace

// The rows show the rule. A portable copy counts only the file beside the program, so an invalid
// or absent one means a first run even if the user's file is valid. An installed copy uses a valid
// file beside the program, and otherwise the user's own file.
void TestLogin::loginFileChosen_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("beside");
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QString>("registeredUser"); // empty: a first run

    QTest::newRow("valid beside") << false << loginOfYamada << loginOfSuzuki << "yamada";
    QTest::newRow("invalid beside, valid own") << false << notALoginFile << loginOfSuzuki << "";
    QTest::newRow("none beside, valid own") << false << QByteArray() << loginOfSuzuki << "";
    QTest::newRow("installed, valid beside") << true << loginOfYamada << loginOfSuzuki << "yamada";
    QTest::newRow("installed, invalid beside") << true << notALoginFile << loginOfSuzuki << "suzuki";
    QTest::newRow("installed, none beside") << true << QByteArray() << loginOfSuzuki << "suzuki";
    QTest::newRow("installed, nothing") << true << QByteArray() << QByteArray() << "";
}

void TestLogin::loginFileChosen()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, own);
    QFETCH(QString, registeredUser);
    const LoginFolders folders(installed, beside, own);
    FakeUserDialogs dialogs;
    LoginDialog login(folders.store(), dialogs);
    // The dialog is on a first run exactly when no user is expected, and the name box shows the
    // registered name, or nothing on a first run.
    QCOMPARE(login.firstRun(), registeredUser.isEmpty());
    QCOMPARE(login.userNameBox()->text(), registeredUser);
}

// written names the folder that registration fills. A portable copy overwrites the invalid file
// beside the program, while an installed copy writes the user's folder.
void TestLogin::registrationOverwritesInvalidFileBeside_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("written");
    QTest::newRow("portable") << false << "program";
    QTest::newRow("installed") << true << "user";
}

void TestLogin::registrationOverwritesInvalidFileBeside()
{
    QFETCH(bool, installed);
    QFETCH(QString, written);
    // In the portable row the user's folder holds a valid file, to show that it is ignored and
    // left untouched. In the installed row the user's folder is empty, which together with the
    // invalid file beside makes a first run.
    const QByteArray ownBefore = installed ? QByteArray() : loginOfSuzuki;
    const LoginFolders folders(installed, notALoginFile, ownBefore);
    FakeUserDialogs dialogs;
    {
        LoginDialog login(folders.store(), dialogs);
        QVERIFY(login.firstRun());
        login.userNameBox()->setText("tanaka");
        login.passwordBox()->setText("new");
        QTest::mouseClick(login.okButton(), Qt::LeftButton);
        QVERIFY(login.loginSucceeded());
    }
    QVERIFY(dialogs.messages.isEmpty());
    const QByteArray registered = "\"Bemsol Making Syubo And Kibo\"\r\n\"tanaka\"\r\n\"new\"\r\n";
    // other is the folder whose file must not change.
    const QString other = written == "program" ? folders.user : folders.program;
    // The new registration replaces whatever stood in the chosen folder, and it is readable by its
    // owner alone.
    QCOMPARE(readFile((written == "program" ? folders.program : folders.user) + "/prtct.dat"), registered);
    QVERIFY(ownerOnly((written == "program" ? folders.program : folders.user) + "/prtct.dat"));
    // The other folder's file is left as it was: an installed bin/ is never written.
    QCOMPARE(readFile(other + "/prtct.dat"), written == "program" ? ownBefore : notALoginFile);

    // The next start asks for the new password.
    LoginDialog again(folders.store(), dialogs);
    // The next start reads the new registration from the folder it was written to.
    QVERIFY(!again.firstRun());
    QCOMPARE(again.userNameBox()->text(), QStringLiteral("tanaka"));
}

// Both paths are plain files, so the login file can be written in neither folder. One message
// naming prtct.dat appears and the dialog stays open without logging in.
void TestLogin::registrationThatCannotWriteStaysOpen()
{
    QTemporaryDir root;
    writeFile(root.filePath("program"), "x");
    writeFile(root.filePath("user"), "x");
    FakeUserDialogs dialogs;
    LoginDialog login(LoginFileStore(FileLocations(root.filePath("program"), root.filePath("user"))), dialogs);
    login.show();
    login.userNameBox()->setText("u");
    login.passwordBox()->setText("p");
    QTest::mouseClick(login.okButton(), Qt::LeftButton);

    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages[0].message.contains("prtct.dat"));
    QVERIFY(login.isVisible());
    QVERIFY(!login.loginSucceeded());
}

// The stored password is "Pass". Both wrong attempts below differ from it, the second only in
// case.
void TestLogin::loginChecksThePassword()
{
    QTemporaryDir program, user;
    writeFile(program.filePath("prtct.dat"),
             sjis("\"Bemsol Making Syubo And Kibo\"\r\n\"山田\"\r\n\"Pass\"\r\n"));
    FakeUserDialogs dialogs;
    LoginDialog login(LoginFileStore(FileLocations(program.path(), user.path())), dialogs);
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));

    QVERIFY(!login.firstRun());
    QCOMPARE(login.userNameBox()->text(), QStringLiteral("山田"));
    // Once registered, the user name is shown but cannot be edited; only the password is asked.
    QVERIFY(!login.userNameBox()->isEnabled());

    const QString wrong = QStringLiteral("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !");
    // An empty password is simply a wrong one; the comparison is case-sensitive.
    for (const QString& attempt : {QString(), QStringLiteral("pass")}) {
        // Each wrong attempt raises the same message, returns focus to the password box and
        // selects all of its text. For the empty attempt the selected text is empty as well.
        login.passwordBox()->setText(attempt);
        QTest::mouseClick(login.okButton(), Qt::LeftButton);
        QCOMPARE(dialogs.messages.last().message, wrong);
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("ﾛｸﾞｵﾝ"));
        QVERIFY(login.isVisible());
        QCOMPARE(QApplication::focusWidget(), login.passwordBox());
        QCOMPARE(login.passwordBox()->selectedText(), attempt);
    }

    login.passwordBox()->setText("Pass");
    QTest::mouseClick(login.okButton(), Qt::LeftButton);
    // The total stays at two, one message for each wrong attempt; the right password adds none.
    QCOMPARE(dialogs.messages.size(), 2);
    QVERIFY(login.loginSucceeded());
    QCOMPARE(login.result(), int(QDialog::Accepted));
    // Logging in leaves the file as it was.
    QCOMPARE(readFile(program.filePath("prtct.dat")),
             sjis("\"Bemsol Making Syubo And Kibo\"\r\n\"山田\"\r\n\"Pass\"\r\n"));
}

// Escape rejects the dialog even with both boxes filled, and no registration is written.
void TestLogin::cancelEndsWithoutLogin()
{
    QTemporaryDir program, user;
    FakeUserDialogs dialogs;
    LoginDialog login(LoginFileStore(FileLocations(program.path(), user.path())), dialogs);
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.userNameBox()->setText("u");
    login.passwordBox()->setText("p");
    QTest::keyClick(&login, Qt::Key_Escape);
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QVERIFY(!login.loginSucceeded());
    QVERIFY(!QFile::exists(program.filePath("prtct.dat")));
}

// A lock is held from acquire until its SingleInstance object is destroyed. While the first holds
// the file, a second object on the same path fails to acquire it.
void TestLogin::secondCopyIsRefused()
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("bemsol.lock");
    {
        SingleInstance first(lock);
        QVERIFY(first.acquire());
        SingleInstance second(lock);
        QVERIFY(!second.acquire());
    }
    // The first copy ended; the next start runs.
    SingleInstance third(lock);
    // Leaving the block destroyed both objects, which freed the lock for the third.
    QVERIFY(third.acquire());
}

void TestLogin::crashedCopyDoesNotBlock()
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("bemsol.lock");
    // The lock a crashed copy left: its process no longer exists.
    writeFile(lock, "2147483646\nbemsol\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance next(lock);
    QVERIFY(next.acquire());
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
