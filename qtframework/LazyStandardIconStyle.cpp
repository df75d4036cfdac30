#include "qtframework/LazyStandardIconStyle.h"

#include "qtframework/LazyIconEngine.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace koyo {

LazyStandardIconStyle::LazyStandardIconStyle(const QString& key) : QProxyStyle(key) {}

QIcon LazyStandardIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                          const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The arrow points the other way in a right-to-left layout: the direction
    // of now is kept, the option and widget may be gone by the first use.
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    QPointer<QStyle> base = baseStyle();
    return LazyIconEngine::Icon([base, icon, direction] {
        if (!base)
            return QIcon();
        QStyleOption made;
        made.direction = direction;
        return base->standardIcon(icon, &made, nullptr);
    });
}

} // namespace koyo
