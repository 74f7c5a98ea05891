// 点検計算, 観測図, 網平均計算 and 既知点: windows beside the main window that follow the Document
// and point back at baselines in the grid.

#include "mainwindow.h"

#include "windows/adjustmentwindow.h"
#include "windows/checkswindow.h"
#include "windows/diagramwindow.h"
#include "windows/knownpointswindow.h"
#include "grid/baselinegridmodel.h"
#include "grid/baselinegridview.h"

namespace {

void bringForward(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void MainWindow::openKnownPoints()
{
    if (!knownPointsWindow_) {
        knownPointsWindow_ = new KnownPointsWindow(document_, dialogs_, this);
        knownPointsWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(knownPointsWindow_);
}

void MainWindow::openChecks()
{
    if (!checksWindow_) {
        checksWindow_ = new ChecksWindow(document_, this);
        checksWindow_->setAttribute(Qt::WA_DeleteOnClose);
        connect(checksWindow_, &ChecksWindow::baselinesChosen, this, &MainWindow::selectBaselines);
    }
    bringForward(checksWindow_);
}

void MainWindow::openDiagram()
{
    if (!diagramWindow_) {
        diagramWindow_ = new DiagramWindow(document_, this);
        diagramWindow_->setAttribute(Qt::WA_DeleteOnClose);
        connect(diagramWindow_, &DiagramWindow::baselineChosen, this,
                [this](int baseline) { selectBaselines({baseline}); });
    }
    bringForward(diagramWindow_);
}

void MainWindow::openAdjustment()
{
    if (!adjustmentWindow_) {
        adjustmentWindow_ = new AdjustmentWindow(document_, dialogs_, this);
        adjustmentWindow_->setAttribute(Qt::WA_DeleteOnClose);
        connect(adjustmentWindow_, &AdjustmentWindow::baselinesChosen, this, &MainWindow::selectBaselines);
        connect(adjustmentWindow_, &AdjustmentWindow::knownPointsRequested, this, &MainWindow::openKnownPoints);
    }
    bringForward(adjustmentWindow_);
}

void MainWindow::selectBaselines(const QList<int>& baselines)
{
    QList<int> rows;
    for (const int b : baselines)
        if (const int row = gridModel_->rowOfBaseline(b); row >= 0)
            rows << row;
    grid_->selectScatteredRows(rows);
    activateWindow();
}
