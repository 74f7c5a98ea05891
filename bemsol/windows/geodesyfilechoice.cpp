#include "geodesyfilechoice.h"

#include "document/document.h"
#include "shell/userdialogs.h"

#include <QLabel>

QString GeoidModelName(const GeoidModel& geoid)
{
    const QString description = geoid.description();
    return description == geoid.fileName() ? description
                                           : QStringLiteral("%1 (%2)").arg(description, geoid.fileName());
}

QString SemiDynamicName(const SemiDynamicParameters& parameters)
{
    return parameters.title().isEmpty()
               ? parameters.fileName()
               : QStringLiteral("%1 (%2)").arg(parameters.fileName(), parameters.title());
}

void ShowGeodesyFile(QLabel* label, const QString& path, const QString& name,
                     const QString& problem, const QString& none)
{
    label->setToolTip(path);
    label->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("color: #a00000"));
    label->setText(!name.isEmpty() ? name : path.isEmpty() ? none : problem);
}

void ChooseGeoidFile(Document& document, UserDialogs& dialogs, QWidget* parent)
{
    const QString path = dialogs.geoidFileToOpen(parent);
    if (path.isEmpty())
        return;
    if (const Outcome chosen = document.chooseGeoidFile(path); !chosen)
        dialogs.showMessage(parent, chosen);
}

void ChooseSemiDynamicFile(Document& document, UserDialogs& dialogs, QWidget* parent)
{
    const QString path = dialogs.semiDynamicFileToOpen(parent);
    if (path.isEmpty())
        return;
    if (const Outcome chosen = document.chooseSemiDynamicFile(path); !chosen)
        dialogs.showMessage(parent, chosen);
}

QString ChooseGeoidTip()
{
    return QStringLiteral("国土地理院のジオイドモデルのファイル (ジオイド2024 の .isg, ジオイド2011 の .asc) を選びます");
}
