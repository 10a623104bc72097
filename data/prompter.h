#pragma once

#include <QString>

namespace velkin {

// Title of almost every message box of the program.
inline const QString kSystemTitle = QStringLiteral("系统提示");

// How logic talks to the user. Windows implement it with message boxes;
// tests use a fake that records messages and answers from a script.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual void information(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    virtual void error(const QString& title, const QString& text) = 0;
    // Yes/No question; true means Yes.
    virtual bool question(const QString& title, const QString& text) = 0;

    // Whether to save unsaved changes: Yes saves, No drops them, Cancel
    // (also Esc or closing the box) keeps them and stays.
    enum class SaveChoice { Save, Discard, Cancel };
    // Prompters that cannot offer a third answer ask Yes/No.
    virtual SaveChoice askToSave(const QString& title, const QString& text)
    {
        return question(title, text) ? SaveChoice::Save : SaveChoice::Discard;
    }
};

} // namespace velkin
