#pragma once

#include "data/file_dialogs.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

namespace velkin {

class Prompter;

// File and folder choices from QFileDialog; files opened by the desktop (the user is
// told when nothing can open them).
class QtFileDialogs final : public FileDialogs {
public:
    QtFileDialogs(Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}

    QString saveFileName(const QString& folder, const QString& defaultName, const QString& filter,
                         const QString& defaultSuffix) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString existingDirectory(const QString& title, const QString& folder) override;
    void openFile(const QString& path) override;

private:
    Prompter& prompter_;
    QPointer<QWidget> parent_;
};

// A modal progress dialog with the busy cursor while long work runs.
class ProgressDialog final : public Progress {
public:
    ProgressDialog(QWidget* parent, QString label);
    ~ProgressDialog() override;

    void start(int maximum) override;
    void setValue(int value) override;
    void finish() override;

private:
    QPointer<QWidget> parent_;
    QString label_;
    QProgressDialog* dialog_ = nullptr;
};

// Shows the busy cursor for its lifetime.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace velkin
