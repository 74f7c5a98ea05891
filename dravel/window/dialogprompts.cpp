#include "dialogprompts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString chosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString DialogPrompts::openFileName(QWidget* parent, const QString& folder, const QString& filter,
                                    const QString& title)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(QStringLiteral("dlgOpenReport"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString DialogPrompts::saveFileName(QWidget* parent, const QString& folder, const QString& initialName,
                                    const QString& filter, const QString& title)
{
    QFileDialog dialog(parent, title, QDir(folder).filePath(initialName), filter);
    dialog.setObjectName(QStringLiteral("dlgSaveData"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension gets the one of the filter.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    return chosenFile(dialog);
}

void DialogPrompts::tell(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Dravel"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}
