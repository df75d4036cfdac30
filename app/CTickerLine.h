#pragma once

#include <QTextLayout>
#include <QWidget>

namespace koyo {

class CTickerBar;

// The coloured strip over the status bar's first pane on which the ticker's
// text moves. It paints what its bar tells it; all it keeps is the shaped
// text it last drew.
class CTickerLine : public QWidget {
    Q_OBJECT

public:
    explicit CTickerLine(CTickerBar* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text laid out in one line in the bar's font, shaped once and
    // drawn at every tick while it scrolls.
    const QTextLayout& Shaped(const QString& text);

    CTickerBar* m_owner;
    QTextLayout m_shaped;
};

} // namespace koyo
