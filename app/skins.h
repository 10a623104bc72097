#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velkin {

class AppContext;

// The nine built-in looks, numbered 0 to 8 as the settings store them
// ([vclSkins] skinIndex); number 4 is the default.
inline constexpr int kSkinCount = 9;
inline constexpr int kDefaultSkin = 4;

// "简约风格" … "IE风格"; "" for a number outside 0..8.
QString skinName(int number);

// The order of the looks in the 界面风格 menu: the default first.
QList<int> skinMenuOrder();

// The look a setting value asks for: the missing-key value gives the
// default; a number outside 0..8 or any other text gives -1 (no look).
int skinIndexFromSetting(const QString& value);

int savedSkinIndex(const AppContext& ctx);
bool saveSkinIndex(AppContext& ctx, int number);

// A look ready to apply: the application-wide style sheet and the colours
// it is made of (window, text, base, highlight, workspace, …), from which
// the palette is built.
struct SkinLook {
    int number = -1;
    QString name;
    QString styleSheet;
    QHash<QString, QString> variables;

    // The colour a variable holds; invalid when it is absent or not a colour.
    QColor colour(const QString& variable) const;
};

// The look of that number from the program's resources; nullopt outside 0..8.
std::optional<SkinLook> loadSkin(int number);

// Builds a style sheet from the shared template and one look's source. The
// look's lines "@name: value;" define variables; its other text is appended
// as extra rules. Every "@name" in the result is replaced by its value
// (longer names first, so "@menu-bg" is not read as "@menu").
QString composeStyleSheet(const QString& templateText, const QString& lookSource,
                          QHash<QString, QString>* variables);

} // namespace velkin
