#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;

namespace velkin {

class AppContext;
class MoneyEdit;
class Tjianpan_frm;
struct DiagnosisRatio;

// One ratio page of "家庭财务诊断": its formula, amounts, "开始诊断",
// "清    零", the result and what the ratio means.
class DiagnosisPage final : public QWidget {
    Q_OBJECT
public:
    DiagnosisPage(AppContext& ctx, const DiagnosisRatio& ratio, const QString& explanation,
                  Tjianpan_frm* keypad, QWidget* parent = nullptr);

    void diagnose();
    void clearFields();

private:
    AppContext& ctx_;
    const DiagnosisRatio& ratio_;
    Tjianpan_frm* keypad_;
    QList<MoneyEdit*> fields_;
    QList<QWidget*> padButtons_;
    QLineEdit* result_edt;
};

// A page of text only ("说明", "诊断一：现金流").
QWidget* diagnosisTextPage(const QString& title, const QString& html, QWidget* parent);

// The explanation beside each ratio page, in diagnosisRatios() order.
QString diagnosisExplanation(int page);
// The general explanation and the cash-flow page.
QString diagnosisIntroduction();
QString cashFlowExplanation();

} // namespace velkin
