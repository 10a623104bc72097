#pragma once

#include <QString>

namespace velkin {

class AppContext;

// Web pages the program links to. The project's own pages are settings
// ([web] projectPage, feedbackPage, downloadPage; feedback and download fall
// back to the project page): none is shipped, and while none is set the
// program shows no link to them.
enum class WebPage { Project, Feedback, Download };
QString webPage(AppContext& ctx, WebPage page);

// Said when a command would open a page that is not set.
inline const QString kNoWebPage = QStringLiteral("没有设置项目主页的网址，无法打开。");

inline const QString kHealthSelfTestPage = QStringLiteral("https://www.who.int/zh/health-topics");

} // namespace velkin
