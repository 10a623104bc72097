// The warning wizard: a new warning rule, step by step.
#pragma once

#include "masterdata/item_selection.h"
#include "ui/wizard_page.h"
#include "warnings/warn_wizard.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace velkin {

class ShellServices;

// One page of "财务预警设置向导": shows the pending rule, takes its values
// back on "下一步" and tells the wizard where to go.
class WarnWizardPage : public WizardPage {
    Q_OBJECT
public:
    // Shows the page modally for the pending rule.
    WarnWizardFlow::Step run(WarnWizardRule& rule);

protected:
    WarnWizardPage(AppContext& ctx, const char* objectName, Kind kind, const QString& heading, QWidget* parent);

    // Puts the rule's values (or the presets) into the controls.
    virtual void showRule(const WarnWizardRule&) {}
    // Takes the controls' values into the rule; false keeps the page open.
    virtual bool takeRule(WarnWizardRule&) { return true; }
    bool takeValues() override { return rule_ && takeRule(*rule_); }
    // Shows a refused input and puts the focus where it is to be put right.
    void refuse(const WarnCheck& check);
    virtual QWidget* fieldWidget(WarnCheck::Field) { return nullptr; }

    WarnWizardRule* rule_ = nullptr;
};

// Page 1: what the wizard does.
class Twarn_1_frm final : public WarnWizardPage {
    Q_OBJECT
public:
    Twarn_1_frm(AppContext& ctx, QWidget* parent);
};

// Page 2: the item, member, threshold and remark.
class Twarn_2_frm final : public WarnWizardPage, public ItemSelTarget {
    Q_OBJECT
public:
    Twarn_2_frm(ShellServices& shell, QWidget* parent);

    void setSelectedItem(const QString& code, const QString& fullName) override;
    void chooseItem();

    QLineEdit* item_edt;
    QComboBox* obj_cmb;
    QLineEdit* amt_edt;
    QPlainTextEdit* remark_mem;

protected:
    void showRule(const WarnWizardRule& rule) override;
    bool takeRule(WarnWizardRule& rule) override;
    QWidget* fieldWidget(WarnCheck::Field field) override;

private:
    ShellServices& shell_;
    QString itemCd_;
};

// Page 3: the name and the period.
class Twarn_3_frm final : public WarnWizardPage {
    Q_OBJECT
public:
    Twarn_3_frm(AppContext& ctx, QWidget* parent);

    QLineEdit* name_edt;
    QRadioButton* day_rb;
    QRadioButton* week_rb;
    QRadioButton* month_rb;

protected:
    void showRule(const WarnWizardRule& rule) override;
    bool takeRule(WarnWizardRule& rule) override;
    QWidget* fieldWidget(WarnCheck::Field field) override;
};

// Page 4: when the rule holds and how often it warns.
class Twarn_4_frm final : public WarnWizardPage {
    Q_OBJECT
public:
    Twarn_4_frm(AppContext& ctx, QWidget* parent);

    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
    QRadioButton* every_rb;
    QRadioButton* once_rb;

protected:
    void showRule(const WarnWizardRule& rule) override;
    bool takeRule(WarnWizardRule& rule) override;
    QWidget* fieldWidget(WarnCheck::Field field) override;
};

// Page 5: the summary; "完  成" saves the rule.
class Twarn_7_frm final : public WarnWizardPage {
    Q_OBJECT
public:
    Twarn_7_frm(AppContext& ctx, QWidget* parent);

    QPlainTextEdit* summary_mem;

protected:
    void showRule(const WarnWizardRule& rule) override;

private:
    void finish();
};

} // namespace velkin
