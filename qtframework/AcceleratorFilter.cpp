#include "qtframework/AcceleratorFilter.h"

#include "framework/CommandCatalogue.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>

namespace koyo {
namespace {

int Combined(Qt::KeyboardModifiers modifiers, int key) {
    // The keypad keys count as their main keys, as the table names them once.
    return QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key)).toCombined();
}

} // namespace

AcceleratorFilter::AcceleratorFilter(std::span<const Accelerator> accelerators, QObject* parent)
    : QObject(parent) {
    for (const Accelerator& accelerator : accelerators) {
        QKeySequence keys(QString::fromStdString(accelerator.keys), QKeySequence::PortableText);
        m_keys.insert(Combined(keys[0].keyboardModifiers(), keys[0].key()));
    }
}

void AcceleratorFilter::Attach(QPlainTextEdit* edit) {
    edit->installEventFilter(this);
    connect(edit, &QPlainTextEdit::copyAvailable, this, &AcceleratorFilter::EditStateChanged);
    connect(edit, &QPlainTextEdit::undoAvailable, this, &AcceleratorFilter::EditStateChanged);
}

bool AcceleratorFilter::IsAccelerator(const QKeyEvent& event) const {
    return m_keys.contains(Combined(event.modifiers(), event.key()));
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
        IsAccelerator(*static_cast<QKeyEvent*>(event))) {
        // An override left unaccepted lets the shortcut fire; a key press
        // that still arrives belongs to a disabled command and is dropped.
        if (type == QEvent::ShortcutOverride && m_beforeShortcut)
            m_beforeShortcut();
        event->setAccepted(type == QEvent::KeyPress);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace koyo
