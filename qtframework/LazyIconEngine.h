#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace koyo {

// An icon made only when it is first drawn or asked about: the maker runs
// once, and every copy of the icon shares what it made. Start-up uses it for
// the many drawings of which a window shows only a few, so that rendering
// them waits until one is needed.
class LazyIconEngine : public QIconEngine {
public:
    using Maker = std::function<QIcon()>;
    using ScaleMaker = std::function<QIcon(qreal scale)>;

    // An icon whose pixels are those of make()'s icon, made on first use.
    static QIcon Icon(Maker make);

    // An icon made for each device pixel ratio it is drawn at, when it is
    // first drawn at that ratio: make(scale) gives its pixels there. For
    // drawings, which render sharp at any ratio, so that only the ratios of
    // the screens in use are rendered. Size questions take ratio one.
    static QIcon PerScale(ScaleMaker make);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct Shared {
        ScaleMaker make;
        bool perScale = false;
        std::vector<std::pair<qreal, QIcon>> made; // by scale, or one for all
    };

    explicit LazyIconEngine(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    const QIcon& Made(qreal scale = 1.0);

    std::shared_ptr<Shared> m_shared;
};

} // namespace koyo
