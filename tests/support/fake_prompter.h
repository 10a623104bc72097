/*
 * Stands in for the user's message boxes. Every call appends a Message, and questions are answered
 * front-first from two separate queues: answers for yes/no questions and saveAnswers for save
 * prompts. Each queue falls back to Yes or Save once it is empty.
 */
#pragma once

#include "data/prompter.h"

#include <QList>
#include <QString>

#include <deque>

namespace velkin::test {

// Records every message and answers questions from a script (Yes when the
// script has run out).
class FakePrompter final : public Prompter {
public:
    enum class Kind { Information, Warning, Error, Question };
    struct Message {
        Kind kind;
        QString title;
        QString text;
    };

    void information(const QString& title, const QString& text) override
    {
        messages.append({Kind::Information, title, text});
    }
    void warning(const QString& title, const QString& text) override
    {
        messages.append({Kind::Warning, title, text});
    }
    void error(const QString& title, const QString& text) override
    {
        messages.append({Kind::Error, title, text});
    }
    bool question(const QString& title, const QString& text) override
    {
        messages.append({Kind::Question, title, text});
        // An empty script answers Yes, so tests that don't care about a question still proceed.
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Answered from saveAnswers (Save when it has run out).
    SaveChoice askToSave(const QString& title, const QString& text) override
    {
        // Save prompts are logged as Question messages, so texts() and lastText() include them.
        messages.append({Kind::Question, title, text});
        if (saveAnswers.empty())
            return SaveChoice::Save;
        const SaveChoice answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out << m.text;
        return out;
    }
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    // Only the message log is cleared; any queued answers stay in place for later calls.
    void clear() { messages.clear(); }

    QList<Message> messages;
    std::deque<bool> answers;
    std::deque<SaveChoice> saveAnswers;
};

} // namespace velkin::test
