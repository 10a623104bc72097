#pragma once

#include <QUrl>

#include <functional>

namespace velkin {

class Prompter;

// What hands an address or file to the desktop; tests put their own.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener desktopUrlOpener();

// Opens a web address or a file in the desktop's default application. When
// nothing can open it the user is told, instead of nothing happening.
bool openLink(Prompter& prompter, const QUrl& url, const UrlOpener& opener = desktopUrlOpener());

} // namespace velkin
