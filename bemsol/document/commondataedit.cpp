#include "commondataedit.h"

#include "model/wholenumbertext.h"
#include "geodesy/decimaltext.h"

CommonDataEdit StoredCommonData(const ProjectModel& model)
{
    return {.interval = model.common.interval,
            .minElevation = model.baselineCount() >= 1 ? model.baselines[1].minElevation
                                                       : QString(),
            .ephType = model.common.ephType,
            .daen = model.common.daen};
}

QString NumberBoxResult(const QString& stored, const QString& boxText)
{
    return boxText == WholeNumberText(stored) ? stored : boxText;
}

Outcome CheckCommonData(const CommonDataEdit& edit, const CommonDataEdit& stored)
{
    if (edit.interval != stored.interval) {
        const std::optional<double> interval = ReadDecimalText(edit.interval);
        if (!interval || *interval <= 0)
            return Outcome::failure(QStringLiteral("ﾃﾞｰﾀ取得間隔には正の数値を入力してください"));
    }
    // The box shows a mask of 0 as empty, so an empty box is the one text besides a
    // number that it may hand back.
    if (edit.minElevation != stored.minElevation && !edit.minElevation.isEmpty()) {
        const std::optional<double> mask = ReadDecimalText(edit.minElevation);
        if (!mask || *mask < 0 || *mask > 90)
            return Outcome::failure(QStringLiteral("最低高度角には 0 から 90 までの数値を入力してください"));
    }
    return Outcome::success();
}
