#pragma once

#include "model/progress.h"

#include <QProgressDialog>

class QWidget;

// A progress dialog behind the core's progress callback. It appears when the work is
// going to take more than a moment, shows how far it has come, and its ｷｬﾝｾﾙ button
// stops the work at the core's next report; the core then leaves everything as it was.
// While it shows, the rest of the program takes no input, so nothing else can start
// beside the work.
class WorkProgress
{
public:
    WorkProgress(QWidget* parent, const QString& label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // Valid while this object lives.
    ProgressCallback callback();

    static constexpr auto objectName = "WorkProgress";

    // How long work must be expected to last before the dialog shows. Tests that
    // cancel through the dialog set 0, so it shows at the work's first report however
    // fast the machine is.
    static void setShowAfter(int milliseconds);
    static constexpr int defaultShowAfterMs = 800;

private:
    QProgressDialog dialog_;
};
