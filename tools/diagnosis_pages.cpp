/*
 * Builds the widgets of the family financial diagnosis: a DiagnosisPage per ratio plus pages of
 * plain explanatory HTML. A DiagnosisPage makes one amount field with a keypad button per label of
 * its DiagnosisRatio, and its "开始诊断" button gathers the amounts and passes them to
 * velkin::diagnose. On success the result goes into the read-only result field; on failure the
 * page shows the ratio's zero message and opens the keypad on the last field. The texts come from
 * the functions below, with diagnosisExplanation indexed in diagnosisRatios() order.
 */
#include "tools/diagnosis_pages.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "tools/diagnosis.h"
#include "tools/toolbox_pages.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

// ratio_ is kept by reference, so the DiagnosisRatio must outlive the page; the static list from
// diagnosisRatios() does.
DiagnosisPage::DiagnosisPage(AppContext& ctx, const DiagnosisRatio& ratio, const QString& explanation,
                             Tjianpan_frm* keypad, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ratio_(ratio), keypad_(keypad), result_edt(new QLineEdit(this))
{
    auto* box = new QGroupBox(ratio.caption, this);
    auto* form = new QFormLayout(box);
    auto* formula = new QLabel(ratio.formula, this);
    formula->setObjectName(QStringLiteral("formula_lbl"));
    QFont bold = formula->font();
    bold.setBold(true);
    formula->setFont(bold);
    form->addRow(formula);
    for (int i = 0; i < ratio.fieldLabels.size(); ++i) {
        // Fields are named amount1_edt, amount2_edt and so on, one per label, in the ratio's field
        // order.
        const QByteArray name = "amount" + QByteArray::number(i + 1) + "_edt";
        const AmountField field = amountField(this, name.constData(), keypad);
        fields_ << field.edit;
        padButtons_ << field.padButton;
        // Starts each field empty rather than with whatever amountField put in it.
        field.edit->clear();
        auto* line = new QHBoxLayout;
        line->addWidget(field.edit);
        line->addWidget(field.padButton);
        line->addStretch();
        form->addRow(ratio.fieldLabels[i], line);
    }
    auto* start = new QPushButton(QStringLiteral("开始诊断"), this);
    start->setObjectName(QStringLiteral("diagnose_btn"));
    auto* clear = new QPushButton(QStringLiteral("清    零"), this);
    clear->setObjectName(QStringLiteral("clear_btn"));
    // Keeps these buttons from becoming a dialog's default, so Enter in an amount field does not
    // press them.
    for (QPushButton* b : {start, clear})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addWidget(clear);
    buttons->addStretch();
    form->addRow(QString(), buttons);
    result_edt->setObjectName(QStringLiteral("result_edt"));
    result_edt->setReadOnly(true);
    result_edt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("诊断结果："), result_edt);
    box->setMaximumWidth(520);

    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("explanation_txt"));
    text->setHtml(explanation);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(box);
    left->addStretch();
    layout->addLayout(left);
    // The stretch factor 1 gives all spare width to the explanation; the form is capped at 520
    // pixels.
    layout->addWidget(text, 1);

    connect(start, &QPushButton::clicked, this, &DiagnosisPage::diagnose);
    connect(clear, &QPushButton::clicked, this, &DiagnosisPage::clearFields);
}

void DiagnosisPage::diagnose()
{
    QList<double> amounts;
    for (MoneyEdit* field : fields_)
        amounts << field->amount();
    // Qualified name, because the member diagnose() would otherwise hide the free function.
    const std::optional<QString> result = velkin::diagnose(ratio_, amounts);
    if (!result) {
        ctx_.prompter().information(kSystemTitle, ratio_.zeroMessage);
        fields_.back()->setFocus();
        // Focus and keypad go to the last field, which holds the denominator on every ratio page.
        keypad_->popup(fields_.back(), padButtons_.back());
        return;
    }
    result_edt->setText(*result);
}

void DiagnosisPage::clearFields()
{
    for (MoneyEdit* field : fields_)
        field->clear();
    result_edt->clear();
}

QWidget* diagnosisTextPage(const QString& title, const QString& html, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* box = new QGroupBox(title, page);
    auto* text = new QTextBrowser(box);
    text->setObjectName(QStringLiteral("explanation_txt"));
    // Lets links in the HTML open in the system browser rather than inside the text browser.
    text->setOpenExternalLinks(true);
    text->setHtml(html);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(text);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    return page;
}

QString diagnosisIntroduction()
{
    return QStringLiteral(
        "<h3>家庭财务诊断</h3>"
        "<p>像身体需要体检一样，家庭的财务状况也需要定期“体检”。下面几项指标用家庭的收入、支出、资产和负债"
        "算出几个比率，帮助您看清家里的钱是否用得合理、是否有足够的应急能力、负债是否过重。</p>"
        "<p>诊断时请按页面提示填入金额，点击“开始诊断”即可得到比率，再与每页说明中给出的参考值比较。"
        "所有数字只用于计算，不会保存。</p>"
        "<p>参考值只是一般家庭的经验数字，每个家庭所处阶段不同，请结合自身情况理解。</p>"
        "<p>参考资料：理财规划中常用的家庭财务比率分析。</p>");
}

QString cashFlowExplanation()
{
    return QStringLiteral(
        "<h3>诊断一：现金流</h3>"
        "<p><b>家庭总收入＞家庭总支出</b></p>"
        "<p>现金流是家庭财务健康最基本的标志：一段时间里的总收入应当大于总支出。"
        "如果支出长期超过收入，家庭只能靠动用积蓄或借债维持，财务状况会越来越紧张。</p>"
        "<p>建议每月记账，比较收入与支出；发现入不敷出时，先削减非必要的开支，再设法增加收入。</p>");
}

QString diagnosisExplanation(int page)
{
    static const QStringList texts = {
        QStringLiteral("<p>负债收入比率反映家庭在一个月内偿还债务的压力。</p>"
                       "<p>参考值：<b>40%</b> 以下较为安全。比率过高时，一旦收入减少就可能无力还债，"
                       "应考虑提前还清高利率的债务或减少新的借款。</p>"),
        QStringLiteral("<p>盈余比率反映家庭每月收入中能够结余下来的部分。</p>"
                       "<p>比率越高，家庭积累财富的能力越强；比率为负说明入不敷出，需要压缩支出。"
                       "一般建议每月至少留出收入的一成到三成用于储蓄和投资。</p>"),
        QStringLiteral("<p>投资与净资产的比例反映家庭通过投资让资产增值的意识和能力。</p>"
                       "<p>参考值：<b>50%</b> 左右较为合适。过低说明资产大多闲置；"
                       "过高则风险集中，应注意分散投资并保留足够的应急资金。</p>"),
        QStringLiteral("<p>负债与总资产的比例反映家庭的综合偿债能力。</p>"
                       "<p>参考值：<b>50%</b> 以下。比率越高，家庭面临的财务风险越大。</p>"),
        QStringLiteral("<p>偿付比例反映家庭用自有资产偿还债务的能力。</p>"
                       "<p>参考值：<b>50%</b> 以上。比率太低说明生活主要依靠借债维持；"
                       "接近 100% 则说明可能没有充分利用信用来提高生活质量。</p>"),
        QStringLiteral("<p>流动比率反映家庭的应急能力：手头能随时变现的资产够用几个月。</p>"
                       "<p>参考值：<b>3 到 6 倍</b>（即 300% 到 600%）。过低则遇到失业、疾病等意外时难以应付；"
                       "过高则说明太多资金闲置，收益偏低。</p>"),
    };
    // Out-of-range indices give an empty explanation rather than failing.
    return page >= 0 && page < texts.size() ? texts[page] : QString();
}

} // namespace velkin
