#pragma once

#include "outcome.h"

#include <QString>

// A refusal of the file at `path` as the user is to read it: the refusal's first line,
// the words the user knows it by ("ファイルのバージョンが違います", "読込できません"),
// then the file's path, then the rest of the message (the reason) when there is one. A
// refusal that names the file already, a success and a cancel are left as they are.
Outcome NamingFile(Outcome refusal, const QString& path);
