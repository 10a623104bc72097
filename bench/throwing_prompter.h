#pragma once

#include "data/prompter.h"

#include <stdexcept>

namespace velkin::bench {

// Benchmarks have nobody to ask: errors abort the run, questions are Yes.
class ThrowingPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString& title, const QString& text) override
    {
        throw std::runtime_error((title + QStringLiteral(": ") + text).toStdString());
    }
    bool question(const QString&, const QString&) override { return true; }
};

} // namespace velkin::bench
