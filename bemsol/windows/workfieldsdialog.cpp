#include "workfieldsdialog.h"

#include "grid/dialogbuttons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct FieldBox
{
    QString WorkFields::*field;
    const char* name;
    const char* caption;
};

constexpr FieldBox fieldBoxes[] = {
    {&WorkFields::workName, "workName", "作業名"},
    {&WorkFields::areaName, "areaName", "地区名"},
    {&WorkFields::planningOrganisation, "planningOrganisation", "計画機関"},
    {&WorkFields::surveyingOrganisation, "surveyingOrganisation", "作業機関"},
    {&WorkFields::period, "period", "期間"},
    {&WorkFields::chiefEngineer, "chiefEngineer", "主任技術者"},
};

} // namespace

WorkFieldsDialog::WorkFieldsDialog(const WorkFields& fields, QWidget* parent)
    : QDialog(parent), changeButton_(new QPushButton(QStringLiteral("変更"), this))
{
    setObjectName(QStringLiteral("WorkFieldsDialog"));
    setWindowTitle(QStringLiteral("作業情報"));
    auto* form = new QFormLayout;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        auto* edit = new QLineEdit(fields.*fieldBoxes[i].field, this);
        edit->setObjectName(QString::fromLatin1(fieldBoxes[i].name));
        form->addRow(QString::fromUtf8(fieldBoxes[i].caption), edit);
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
        fields.*fieldBoxes[i].field = boxes_[i]->text().trimmed();
    return fields;
}

QLineEdit* WorkFieldsDialog::box(QString WorkFields::*field) const
{
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (fieldBoxes[i].field == field)
            return boxes_[i];
    return nullptr;
}
