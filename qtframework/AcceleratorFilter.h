#pragma once

#include <QObject>
#include <QSet>

#include <functional>
#include <span>

class QKeyEvent;
class QPlainTextEdit;

namespace koyo {

struct Accelerator;

// Installed on the panes' edit controls, so that every key of the
// accelerator table reaches its command while an edit has the focus: the
// edit gives up its claim on those keys (ctrl+arrows, clipboard keys, ...),
// and never acts on one itself, also not while its command is disabled.
// It also tells when what the edit commands depend on changes (a selection
// made or gone, undo possible or not), so that their states follow at once.
class AcceleratorFilter : public QObject {
    Q_OBJECT
public:
    explicit AcceleratorFilter(std::span<const Accelerator> accelerators,
                               QObject* parent = nullptr);

    // Installs the filter on an edit control and follows its edit states.
    void Attach(QPlainTextEdit* edit);

    bool IsAccelerator(const QKeyEvent& event) const;
    // Runs before an accelerator key is matched to its action, so that the
    // action's enabled state is current (a selection made a moment ago).
    void SetBeforeShortcut(std::function<void()> refresh) { m_beforeShortcut = std::move(refresh); }

signals:
    void EditStateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> m_keys;
    std::function<void()> m_beforeShortcut;
};

} // namespace koyo
