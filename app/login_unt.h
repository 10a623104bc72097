// The login window every run starts with.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velkin {

class AppContext;

// "用户登录": the window every run starts with. It fixes the run's account;
// closing it in any other way than a successful login ends the program.
class Tlogin_frm final : public QDialog {
    Q_OBJECT
public:
    explicit Tlogin_frm(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the window: the first-login message when due, the accounts,
    // the focus in the password box.
    void start();
    bool succeeded() const { return succeeded_; }

signals:
    // The application state holds the account; the main window takes over.
    void loggedIn();
    // Closed without logging in: the program ends.
    void cancelled();

protected:
    void done(int result) override;

private:
    void login();
    void showInitialPassword();
    QString initialPasswordText() const;

    AppContext& ctx_;
    QComboBox* usr_cmb;
    QLineEdit* pwd_edt;
    QPushButton* login_btn;
    bool succeeded_ = false;
    bool finished_ = false;
};

} // namespace velkin
