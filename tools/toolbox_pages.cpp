/*
 * Builds four toolbox pages: money in capitals, a calculator, a body-mass health check and an
 * income tax calculator. Each page lays its controls into a titled group box from pageBox. It
 * reacts to clicks or edits by reading its inputs, calling the computation and writing read-only
 * result boxes, through showWhole where a result can be long. Amount inputs come from amountField,
 * which pairs a MoneyEdit with a button popping up the shared keypad passed in. Messages go
 * through the context's prompter, and bad input puts the focus back on the field concerned.
 */
#include "tools/toolbox_pages.h"

#include "data/app_context.h"
#include "data/money.h"
#include "data/number_text.h"
#include "data/prompter.h"
#include "tools/health_index.h"
#include "tools/income_tax.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Keeps the button from acting as the default button that Enter would press.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* w : widgets)
        layout->addWidget(w);
    // The trailing stretch keeps the row's widgets packed at its left end.
    layout->addStretch();
    return layout;
}

QString money(double amount)
{
    // Rounds to two decimals and fixes two digits before formatting, so 1234.5 reaches moneyText
    // as "1234.50".
    return MoneyEdit::moneyText(QString::number(MyRound(2, amount), 'f', 2));
}

// A result box shows its whole text, however long: it widens to it, starts
// at its left end, and its hint holds it too.
void showWhole(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setToolTip(text);
    // Frame, margins and caret need a few pixels beyond the text.
    const int needed = box->fontMetrics().horizontalAdvance(text) + 4 * box->fontMetrics().averageCharWidth();
    box->setMinimumWidth(qMax(box->sizeHint().width(), needed));
    // Puts the caret at the start so a long result shows its beginning rather than its end.
    box->setCursorPosition(0);
}

// A page's content in a titled box at the top, left aligned.
QGroupBox* pageBox(QWidget* page, const QString& title)
{
    auto* box = new QGroupBox(title, page);
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(box);
    outer->addStretch();
    // Caps the box's width; the stretch below keeps it at the top of the page.
    box->setMaximumWidth(640);
    return box;
}

} // namespace

AmountField amountField(QWidget* parent, const char* name, Tjianpan_frm* keypad)
{
    auto* edit = new MoneyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setBlankZeroWhileTyping(true);
    auto* pad = new QToolButton(parent);
    pad->setObjectName(QLatin1String(name) + QStringLiteral("_pad"));
    pad->setText(QStringLiteral("…"));
    pad->setToolTip(QStringLiteral("数字键盘"));
    // Focuses the edit before popping up the shared keypad, which gets both the edit and the
    // button. Using the edit as context ends the connection when the edit goes.
    QObject::connect(pad, &QToolButton::clicked, edit, [edit, pad, keypad] {
        edit->setFocus();
        keypad->popup(edit, pad);
    });
    return {edit, pad};
}

// Capitals

CapitalsPage::CapitalsPage(Tjianpan_frm* keypad, QWidget* parent) : QWidget(parent)
{
    const AmountField lower = amountField(this, "lower_amt_edt", keypad);
    lower_amt_edt = lower.edit;
    upper_amt_edt = readOnlyBox(this, "upper_amt_edt");
    upper_amt_edt->setMinimumWidth(360);
    auto* clear = button(this, "clear_btn", QStringLiteral("清除"));
    auto* copy = button(this, "copy_btn", QStringLiteral("复制"));

    auto* box = pageBox(this, QStringLiteral("人民币大小写转换"));
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("请输入待转换金额："), row({lower_amt_edt, lower.padButton}));
    form->addRow(QStringLiteral("转换结果："), upper_amt_edt);
    form->addRow(QString(), row({clear, copy}));

    // Converts on every edit, so the result always follows the input.
    connect(lower_amt_edt, &QLineEdit::textChanged, this, &CapitalsPage::convert);
    // Setting zero changes the text, which converts again through the connection above.
    connect(clear, &QPushButton::clicked, this, [this] { lower_amt_edt->setAmount(0); });
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(upper_amt_edt->text()); });
    // Fills the result for the starting amount before any edit.
    convert();
}

void CapitalsPage::convert()
{
    // A lone point is cleared with a beep. The clear changes the text and so calls convert again,
    // this time with an empty field.
    if (lower_amt_edt->text() == QLatin1String(".")) {
        lower_amt_edt->clear();
        QApplication::beep();
        return;
    }
    const QString plain = formatMoney(QString(), lower_amt_edt->text());
    const std::optional<double> amount = parseDecimal(plain);
    // Text that parseDecimal rejects after formatMoney leaves the result empty rather than stale.
    showWhole(upper_amt_edt, amount ? convertAMT(*amount) : QString());
}

// Calculator

CalculatorPage::CalculatorPage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), RzEdit1(new QLineEdit(this)), reg_edt(readOnlyBox(this, "reg_edt"))
{
    RzEdit1->setObjectName(QStringLiteral("RzEdit1"));
    RzEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keys reach the calculator through the filter; nothing (a paste
    // included) edits the display behind its back.
    RzEdit1->setReadOnly(true);
    RzEdit1->installEventFilter(this);
    // Focus given to the page lands on the display, where the filter sees typing.
    setFocusProxy(RzEdit1);
    QFont big = RzEdit1->font();
    big.setPointSize(16);
    RzEdit1->setFont(big);

    auto* box = pageBox(this, QStringLiteral("数字计算器"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(RzEdit1);
    auto* hint = new QHBoxLayout;
    hint->addWidget(new QLabel(QStringLiteral("算式提示："), this));
    hint->addWidget(reg_edt);
    layout->addLayout(hint);

    // Caption, object name, key.
    struct Key {
        const char16_t* caption;
        const char* name;
        const char* key;
    };
    // Null captions leave grid cells empty: the bottom row has no third or fifth key.
    static const Key keys[4][5] = {
        {{u"7", "key7_btn", "7"}, {u"8", "key8_btn", "8"}, {u"9", "key9_btn", "9"}, {u"÷", "divide_btn", "/"},
         {u"清零", "clear_btn", "C"}},
        {{u"4", "key4_btn", "4"}, {u"5", "key5_btn", "5"}, {u"6", "key6_btn", "6"}, {u"×", "times_btn", "*"},
         {u"+/-", "negate_btn", "+/-"}},
        {{u"1", "key1_btn", "1"}, {u"2", "key2_btn", "2"}, {u"3", "key3_btn", "3"}, {u"－", "minus_btn", "-"},
         {u"=", "equals_btn", "="}},
        {{u"0", "key0_btn", "0"}, {u"．", "point_btn", "."}, {nullptr, nullptr, nullptr},
         {u"＋", "plus_btn", "+"}, {nullptr, nullptr, nullptr}},
    };
    auto* grid = new QGridLayout;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const Key& k = keys[r][c];
            if (!k.caption)
                continue;
            auto* b = button(this, k.name, QString::fromUtf16(k.caption));
            b->setMinimumSize(56, 40);
            // Buttons never take focus, so after a click the display keeps it and typed keys still
            // reach the filter.
            b->setFocusPolicy(Qt::NoFocus);
            const QString key = QLatin1String(k.key);
            // Each button sends the same key string typing would, so both paths go through
            // pressKey.
            connect(b, &QPushButton::clicked, this, [this, key] { pressKey(key); });
            grid->addWidget(b, r, c);
        }
    }
    layout->addLayout(grid);
}

QString CalculatorPage::calculatorKey(const QKeyEvent& event)
{
    // Return, Enter, Backspace and Escape map whatever the modifiers; other keys held with Ctrl or
    // Alt give an empty string.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("=");
    case Qt::Key_Backspace:
        return QStringLiteral("BS");
    case Qt::Key_Escape:
        return QStringLiteral("C");
    default:
        break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    const QString text = event.text();
    // Only ASCII digits pass, so a full-width digit or a letter such as C gives nothing; clearing
    // from the keyboard is Escape.
    if (text.size() == 1 && ((text[0].isDigit() && text[0].unicode() < 128) || QStringLiteral(".+-*/=").contains(text[0])))
        return text;
    return {};
}

void CalculatorPage::pressKey(const QString& key)
{
    Calculator::Outcome outcome;
    // C and BS are tested before the one-character cases, and the point before the digits.
    // Everything else, "=" and "+/-" included, goes to pressOperator.
    if (key == QLatin1String("C")) {
        calc_.clear();
        outcome = Calculator::Outcome::Done;
    } else if (key == QLatin1String("BS")) {
        outcome = calc_.backspace();
    } else if (key == QLatin1String(".")) {
        outcome = calc_.pressPoint();
    } else if (key.size() == 1 && key[0].isDigit()) {
        outcome = calc_.pressDigit(key);
    } else {
        outcome = calc_.pressOperator(key);
    }
    show(outcome);
}

void CalculatorPage::show(Calculator::Outcome outcome)
{
    // Display and expression are rewritten after every key, refused ones included.
    RzEdit1->setText(calc_.display());
    reg_edt->setText(calc_.expression());
    if (outcome == Calculator::Outcome::Refused)
        QApplication::beep();
    else if (outcome == Calculator::Outcome::Message)
        ctx_.prompter().information(kSystemTitle, calc_.message());
}

bool CalculatorPage::eventFilter(QObject* watched, QEvent* event)
{
    // Typing works as the keys do; the display takes nothing else, so it
    // always shows what the calculator holds.
    if (watched == RzEdit1 && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QString key = calculatorKey(*keyEvent);
        if (!key.isEmpty()) {
            pressKey(key);
            return true;
        }
        // Other printable text without Ctrl is swallowed with a beep. Arrows, Tab and Ctrl
        // shortcuts fall through to the default handling.
        const bool typesText = !keyEvent->text().isEmpty() && keyEvent->text().front().isPrint()
                               && !(keyEvent->modifiers() & Qt::ControlModifier);
        if (typesText) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Health

HealthPage::HealthPage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), sex_cmb(new QComboBox(this)), height_edt(new QLineEdit(this)),
      weight_edt(new QLineEdit(this)), heath_edt(readOnlyBox(this, "heath_edt")), remark_lbl(new QLabel(this))
{
    sex_cmb->setObjectName(QStringLiteral("sex_cmb"));
    sex_cmb->addItems({QStringLiteral("男"), QStringLiteral("女")});
    height_edt->setObjectName(QStringLiteral("height_edt"));
    weight_edt->setObjectName(QStringLiteral("weight_edt"));
    remark_lbl->setObjectName(QStringLiteral("remark_lbl"));
    auto* calc = button(this, "heath_btn", QStringLiteral("计算"));
    auto* again = button(this, "again_btn", QStringLiteral("重来"));

    auto* box = pageBox(this, QStringLiteral("健康计算器"));
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("性别："), row({sex_cmb}));
    form->addRow(QStringLiteral("身高："), row({height_edt, new QLabel(QStringLiteral("厘米"), this)}));
    form->addRow(QStringLiteral("体重："), row({weight_edt, new QLabel(QStringLiteral("公斤"), this)}));
    form->addRow(QString(), row({calc, again}));
    form->addRow(QStringLiteral("健康值："),
                 row({heath_edt, new QLabel(QStringLiteral("(最佳值在20~23之间)"), this)}));
    form->addRow(QStringLiteral("说　明："), remark_lbl);

    connect(calc, &QPushButton::clicked, this, &HealthPage::calculate);
    connect(height_edt, &QLineEdit::returnPressed, this, &HealthPage::calculate);
    connect(weight_edt, &QLineEdit::returnPressed, this, &HealthPage::calculate);
    // Clears the inputs only; the last index and comment stay until the next calculation.
    connect(again, &QPushButton::clicked, this, [this] {
        height_edt->clear();
        weight_edt->clear();
    });
}

void HealthPage::calculate()
{
    // Shows the message, then focuses the field and selects its text so retyping replaces it.
    auto refuse = [this](QLineEdit* field, const QString& message) {
        ctx_.prompter().information(kSystemTitle, message);
        field->setFocus();
        field->selectAll();
    };
    const std::optional<double> height = parseDecimal(height_edt->text());
    if (!height)
        return refuse(height_edt, QStringLiteral("身高必须为数字，请重新输入"));
    const std::optional<double> weight = parseDecimal(weight_edt->text());
    if (!weight)
        return refuse(weight_edt, QStringLiteral("体重必须为数字，请重新输入"));
    // Both fields are parsed before either is checked for sign, so a non-number in either field is
    // reported ahead of a non-positive value in the other.
    if (*height <= 0)
        return refuse(height_edt, QStringLiteral("身高必须大于零，请重新输入"));
    if (*weight <= 0)
        return refuse(weight_edt, QStringLiteral("体重必须大于零，请重新输入"));
    const double index = bodyMassIndex(*height, *weight);
    // Shows up to 15 significant digits, with no fixed count of decimals.
    heath_edt->setText(QString::number(index, 'g', 15));
    // Only combo index 1, the second item, counts as female; any other index counts as male.
    remark_lbl->setText(bodyMassComment(sex_cmb->currentIndex() == 1 ? Sex::Female : Sex::Male, index));
}

// Income tax

TaxPage::TaxPage(AppContext& ctx, Tjianpan_frm* keypad, QWidget* parent)
    : QWidget(parent), ctx_(ctx), tax_type_cmb(new QComboBox(this)), tax_edt(readOnlyBox(this, "tax_edt")),
      result_amt_edt(readOnlyBox(this, "result_amt_edt")), rule_lbl(new QLabel(this))
{
    rule_lbl->setObjectName(QStringLiteral("rule_lbl"));
    rule_lbl->setWordWrap(true);
    tax_type_cmb->setObjectName(QStringLiteral("tax_type_cmb"));
    tax_type_cmb->addItems(incomeKinds());
    const AmountField income = amountField(this, "income_amt_edt", keypad);
    const AmountField threshold = amountField(this, "taxbegin_amt_edt", keypad);
    income_amt_edt = income.edit;
    taxbegin_amt_edt = threshold.edit;
    // Income starts empty rather than zero, so calculate's emptiness check asks for it.
    income_amt_edt->clear();
    taxbegin_amt_edt->setAmount(kDefaultTaxThreshold);
    tax_edt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result_amt_edt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* calc = button(this, "tax_btn", QStringLiteral("计算"));
    auto* again = button(this, "again_btn", QStringLiteral("重来"));

    auto* thresholdLabel = new QLabel(QStringLiteral("当地所得税起征金额："), this);
    auto* unit = new QLabel(QStringLiteral("元/月"), this);
    auto* note = new QLabel(QStringLiteral("注：默认金额%1元，可修改").arg(kDefaultTaxThreshold), this);
    // These widgets show only while wages are chosen; kindChosen toggles them together.
    thresholdWidgets_ = {thresholdLabel, taxbegin_amt_edt, threshold.padButton, unit, note};

    auto* box = pageBox(this, QStringLiteral("个税计算器"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("收入类型："), this), 0, 0);
    grid->addWidget(tax_type_cmb, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("收入金额："), this), 1, 0);
    grid->addLayout(row({income_amt_edt, income.padButton}), 1, 1, 1, 3);
    grid->addWidget(thresholdLabel, 2, 0);
    grid->addLayout(row({taxbegin_amt_edt, threshold.padButton, unit}), 2, 1, 1, 3);
    grid->addWidget(note, 3, 1, 1, 3);
    grid->addLayout(row({calc, again}), 4, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("应交税额："), this), 5, 0);
    grid->addWidget(tax_edt, 5, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("税后收入："), this), 6, 0);
    grid->addWidget(result_amt_edt, 6, 1, 1, 2);
    grid->addWidget(rule_lbl, 7, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    connect(tax_type_cmb, &QComboBox::currentIndexChanged, this, &TaxPage::kindChosen);
    connect(calc, &QPushButton::clicked, this, &TaxPage::calculate);
    // "重来": a new income and no result; the kind and the threshold stay.
    connect(again, &QPushButton::clicked, this, [this] {
        income_amt_edt->clear();
        tax_edt->clear();
        result_amt_edt->clear();
        income_amt_edt->setFocus();
    });
    // addItems set index 0 before the signal was connected, so this call sets the starting
    // visibility, rule and empty results.
    kindChosen(0);
}

void TaxPage::kindChosen(int position)
{
    for (QWidget* w : thresholdWidgets_)
        w->setVisible(position == 0);
    rule_lbl->setText(QStringLiteral("计算方法：") + taxRule(position));
    // Results are cleared because they belonged to the previous kind.
    tax_edt->clear();
    result_amt_edt->clear();
}

void TaxPage::calculate()
{
    if (income_amt_edt->text().trimmed().isEmpty()) {
        ctx_.prompter().information(kSystemTitle, QStringLiteral("收入金额不能为空，请重新输入！"));
        income_amt_edt->setFocus();
        return;
    }
    const int position = tax_type_cmb->currentIndex();
    // The threshold is required only for wages, the one kind that uses it.
    if (position == 0 && taxbegin_amt_edt->text().trimmed().isEmpty()) {
        ctx_.prompter().information(kSystemTitle, QStringLiteral("起征金额不能为空，请重新输入！"));
        taxbegin_amt_edt->setFocus();
        return;
    }
    const double income = MyRound(2, income_amt_edt->amount());
    // Both amounts are rounded to two decimals first. Wages of 8000 over 5000 give a tax of 90 and
    // 7910 after tax.
    const std::optional<double> tax = incomeTax(position, income, MyRound(2, taxbegin_amt_edt->amount()));
    if (!tax) {
        // Every nullopt from incomeTax ends here and leaves the previous results in place.
        ctx_.prompter().information(kSystemTitle, QStringLiteral("收入金额不是有效的数字，请重新输入！"));
        income_amt_edt->setFocus();
        return;
    }
    showWhole(tax_edt, money(*tax));
    // After-tax income is the rounded income less the tax, formatted the same way as the tax.
    showWhole(result_amt_edt, money(income - *tax));
}

} // namespace velkin
