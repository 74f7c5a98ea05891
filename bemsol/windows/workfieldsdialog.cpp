#include "workfieldsdialog.h"

#include "grid/dialogbuttons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WorkFieldsDialog::WorkFieldsDialog(const WorkFields& fields, QWidget* parent)
    : QDialog(parent), changeButton_(new QPushButton(QStringLiteral("変更"), this))
{
    setObjectName(QStringLiteral("WorkFieldsDialog"));
    setWindowTitle(QStringLiteral("作業情報"));
    auto* form = new QFormLayout;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        auto* edit = new QLineEdit(fields.*workFieldNames[i].member, this);
        edit->setObjectName(QString::fromLatin1(workFieldNames[i].key));
        form->addRow(QString::fromUtf8(workFieldNames[i].caption), edit);
        boxes_[i] = edit;
    }
    boxes_[4]->setPlaceholderText(QStringLiteral("令和7年4月1日 ～ 令和7年9月30日"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ChangeCancelRow(changeButton_, cancel));
    setMinimumWidth(420);
    connect(changeButton_, &QPushButton::clicked, this, [this] { emit changeRequested(this->fields()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

WorkFields WorkFieldsDialog::fields() const
{
    WorkFields fields;
    for (size_t i = 0; i < boxes_.size(); ++i)
        fields.*workFieldNames[i].member = boxes_[i]->text().trimmed();
    return fields;
}

QLineEdit* WorkFieldsDialog::box(QString WorkFields::*field) const
{
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (workFieldNames[i].member == field)
            return boxes_[i];
    return nullptr;
}
