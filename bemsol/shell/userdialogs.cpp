#include "userdialogs.h"
#include "model/programtitle.h"

#include "document/document.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

UserDialogs::~UserDialogs() = default;

QString QtUserDialogs::openFileName(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgOpenFileSelect"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("XMLﾌｧｲﾙ(*.xml)"), QStringLiteral("保存データ(*.dat)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtUserDialogs::saveFileName(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgSaveFileSelect"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("保存データ(*.dat)"));
    // A name typed without extension would not be offered by the open dialog again.
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

namespace {

const QString knownPointFilter = QStringLiteral("既知点ファイル(*.csv)");

} // namespace

QString QtUserDialogs::knownPointFileToOpen(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgKnownPointsOpen"));
    dialog.setWindowTitle(QStringLiteral("既知点ファイルを開く"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({knownPointFilter, QStringLiteral("すべてのファイル(*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtUserDialogs::knownPointFileToSave(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgKnownPointsSave"));
    dialog.setWindowTitle(QStringLiteral("既知点ファイルに書き出す"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(knownPointFilter);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtUserDialogs::pdfFileToSave(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDFに保存"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
}

QString QtUserDialogs::geoidFileToOpen(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgGeoidOpen"));
    dialog.setWindowTitle(QStringLiteral("ジオイドモデルのファイルを選ぶ"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("ジオイドモデル(*.isg *.asc)"), QStringLiteral("すべてのファイル(*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtUserDialogs::semiDynamicFileToOpen(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgSemiDynamicOpen"));
    dialog.setWindowTitle(QStringLiteral("セミ・ダイナミック補正パラメータのファイルを選ぶ"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("補正パラメータ(*.par)"), QStringLiteral("すべてのファイル(*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtUserDialogs::resultsReportFolder(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgResultsReportFolder"));
    dialog.setWindowTitle(QStringLiteral("結果レポートを書き込むフォルダを選ぶ (空のフォルダか新しいフォルダ)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

DocumentView::SaveAnswer QtUserDialogs::askSaveChanges(QWidget* parent)
{
    switch (QMessageBox::question(parent, ApplicationTitle(),
                                  QStringLiteral("現在編集中のデータを保存しますか？"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return DocumentView::SaveAnswer::Yes;
    case QMessageBox::No: return DocumentView::SaveAnswer::No;
    default: return DocumentView::SaveAnswer::Cancel;
    }
}

void QtUserDialogs::showMessage(QWidget* parent, const Outcome& outcome)
{
    QMessageBox::Icon icon = QMessageBox::Warning;
    switch (outcome.severity) {
    case Outcome::Severity::Information: icon = QMessageBox::Information; break;
    case Outcome::Severity::Warning: icon = QMessageBox::Warning; break;
    case Outcome::Severity::Critical: icon = QMessageBox::Critical; break;
    }
    QMessageBox box(icon, outcome.title.isEmpty() ? ApplicationTitle() : outcome.title,
                    outcome.message, QMessageBox::Ok, parent);
    box.setObjectName(QString::fromLatin1(messageBoxName));
    // Messages name files: a path is shown as typed and, as far as the screen allows, on
    // one line, not broken at its slashes.
    box.setTextFormat(Qt::PlainText);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString& line : outcome.message.split(u'\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int limit = screen ? screen->availableGeometry().width() * 3 / 4 : widest;
        // A few pixels to spare: the label lays a line out a little wider than the
        // metrics measure it, and a line one pixel too long is broken at a slash.
        const int spare = label->fontMetrics().averageCharWidth() * 2;
        label->setMinimumWidth(std::min(widest + spare, limit));
    }
    box.exec();
}

bool QtUserDialogs::askYesNo(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question, QMessageBox::NoButton, parent);
    box.setObjectName(QString::fromLatin1(questionBoxName));
    // Named in Japanese whatever Qt's translations say.
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    yes->setObjectName(QString::fromLatin1(yesButtonName));
    no->setObjectName(QString::fromLatin1(noButtonName));
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
