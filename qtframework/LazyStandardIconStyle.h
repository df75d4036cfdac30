#pragma once

#include <QProxyStyle>

namespace koyo {

// The application's style with the icons of the toolbar's and menu bar's
// extension buttons made on first use. Those buttons show only when a bar is
// too narrow for its items, yet the style's icon for them is read from image
// files as each bar is built, which loads Qt's image-format plugins at every
// start. Everything else is the base style's.
class LazyStandardIconStyle : public QProxyStyle {
public:
    // A proxy of the style named key (QStyleFactory's names).
    explicit LazyStandardIconStyle(const QString& key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace koyo
