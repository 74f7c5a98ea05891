#pragma once

#include "model/outcome.h"
#include "model/surveysettings.h"

#include <QByteArrayView>
#include <QString>

// The work's header fields as a small text file, for the command line: UTF-8 (a byte
// order mark allowed), one "key=value" a line, the keys 作業名, 地区名, 計画機関, 作業機関,
// 期間 and 主任技術者, blanks around key and value dropped. Empty lines and lines starting
// with "#" are passed over. A key not named keeps the field of `fields`. A line that is no
// "key=value", a key not known or given twice, or bytes that are not UTF-8 refuse the
// file, naming the line.

Result<WorkFields> DecodeWorkFieldsFile(QByteArrayView bytes, WorkFields fields = {});
// The same from `path`; a refusal names the file.
Result<WorkFields> ReadWorkFieldsFile(const QString& path, WorkFields fields = {});
