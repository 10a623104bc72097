/*
 * Turns a loaded look into an application-wide palette and style sheet under the Fusion style.
 * paletteOf maps the look's named colour variables onto palette roles. applySkinLook loads the
 * look, applies it when a widget application exists, and returns it to the caller.
 */
#include "app/apply_skin.h"

#include "app/skins.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace velkin {

namespace {

QPalette paletteOf(const SkinLook& look)
{
    const QColor window = look.colour(QStringLiteral("window"));
    const QColor button = look.colour(QStringLiteral("button"));
    // The two-colour constructor derives every other role from the button and window colours. The
    // loop then overrides only the roles for which the look gives a valid colour, so a look may
    // leave any of them out.
    QPalette palette(button, window);
    const struct {
        QPalette::ColorRole role;
        const char* variable;
    } roles[] = {
        {QPalette::WindowText, "text"},        {QPalette::Text, "text"},
        {QPalette::ButtonText, "button-text"}, {QPalette::Base, "base"},
        {QPalette::AlternateBase, "alt-base"}, {QPalette::Highlight, "highlight"},
        {QPalette::HighlightedText, "highlight-text"}, {QPalette::Link, "link"},
        {QPalette::ToolTipBase, "tooltip-bg"}, {QPalette::ToolTipText, "tooltip-text"},
    };
    for (const auto& r : roles) {
        const QColor colour = look.colour(QLatin1String(r.variable));
        if (colour.isValid())
            palette.setColor(QPalette::All, r.role, colour);
    }
    const QColor disabled = look.colour(QStringLiteral("disabled-text"));
    // Only the disabled group of the three text roles changes, which greys the text of disabled
    // widgets.
    if (disabled.isValid()) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, disabled);
    }
    return palette;
}

} // namespace

std::optional<SkinLook> applySkinLook(int number)
{
    std::optional<SkinLook> look = loadSkin(number);
    if (!look)
        return std::nullopt;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication there are no widgets to restyle, but the loaded look is still
    // returned.
    if (!app)
        return look;
    // Fusion is set only when another style is active, and it draws its widgets from the
    // application palette set next.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(paletteOf(*look));
    app->setStyleSheet(look->styleSheet);
    return look;
}

} // namespace velkin
