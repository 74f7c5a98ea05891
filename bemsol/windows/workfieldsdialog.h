#pragma once

#include "model/surveysettings.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

// 作業情報: the work's header fields that the documents print (作業名, 地区名, 計画機関,
// 作業機関, 期間, 主任技術者). It applies nothing itself: 変更 hands the fields on.
class WorkFieldsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WorkFieldsDialog(const WorkFields& fields, QWidget* parent = nullptr);

    // The fields as typed, without spaces at either end.
    WorkFields fields() const;
    QLineEdit* box(QString WorkFields::*field) const;
    QPushButton* changeButton() const { return changeButton_; }

signals:
    void changeRequested(const WorkFields& fields);

private:
    std::array<QLineEdit*, std::size(workFieldNames)> boxes_{};
    QPushButton* changeButton_;
};
