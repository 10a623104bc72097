#pragma once

#include <QString>

namespace velkin {

// Web pages the program links to. The project publishes no personal contact
// details; feedback goes through the project page.
inline const QString kProjectPage = QStringLiteral("https://velkin.example.org/");
inline const QString kFeedbackPage = QStringLiteral("https://velkin.example.org/feedback");
inline const QString kDownloadPage = QStringLiteral("https://velkin.example.org/download");
inline const QString kHealthSelfTestPage = QStringLiteral("https://www.who.int/zh/health-topics");

} // namespace velkin
