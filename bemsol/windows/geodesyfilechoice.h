#pragma once

#include <QString>

class Document;
class GeoidModel;
class QLabel;
class QWidget;
class SemiDynamicParameters;
class UserDialogs;

// How the windows name a geodesy file the project reads: a geoid model by its
// description, a .par file by its file name, each with the other where it differs.
QString GeoidModelName(const GeoidModel& geoid);
QString SemiDynamicName(const SemiDynamicParameters& parameters);

// The line that names a geodesy file in a window: `name` when the file was read, `none`
// when no file is chosen, else the reason it cannot be read, in red. The path is its tip.
void ShowGeodesyFile(QLabel* label, const QString& path, const QString& name,
                     const QString& problem, const QString& none);

// 選択... of a geoid model or a .par file: asks for the file, and the project reads it
// at once; a file that cannot be read is told and nothing changes.
void ChooseGeoidFile(Document& document, UserDialogs& dialogs, QWidget* parent);
void ChooseSemiDynamicFile(Document& document, UserDialogs& dialogs, QWidget* parent);

// The tip of the geoid model's 選択... button.
QString ChooseGeoidTip();
