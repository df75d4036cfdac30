#pragma once

#include <QWidget>

namespace koyo {

class CTickerBar;

// The coloured strip over the status bar's first pane on which the ticker's
// text moves. It paints what its bar tells it and holds no state of its own.
class CTickerLine : public QWidget {
    Q_OBJECT

public:
    explicit CTickerLine(CTickerBar* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CTickerBar* m_owner;
};

} // namespace koyo
