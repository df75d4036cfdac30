/*
 * Creates one QAction per catalogue id and shares it between menus, toolbar and window, so a
 * change to its text or state shows in all of them. A trigger leads to Execute, which asks the
 * router whether the command is enabled, routes it and then refreshes the toolbar. Menu items get
 * their state when the menu opens and are enabled again when it closes, while toolbar actions are
 * kept current by events. The constructor creates the actions first, since the menu, toolbar and
 * window functions only look them up.
 */
#include "qtframework/CommandActions.h"

#include "framework/CommandCatalogue.h"
#include "framework/CommandIds.h"
#include "framework/CommandRouter.h"
#include "framework/RecentFileList.h"
#include "qtframework/AcceleratorFilter.h"
#include "qtframework/QtText.h"
#include "qtframework/ResourceImages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace koyo {
namespace {

// CreateActions stores the id as the action's data. An action without data, such as a separator,
// would give 0, so callers skip separators first.
unsigned IdOf(const QAction* action) { return action->data().toUInt(); }

} // namespace

CommandActions::CommandActions(const CommandCatalogue& catalogue, CommandRouter& router,
                               const RecentFileList& recentFiles, QObject* parent)
    : QObject(parent), m_catalogue(catalogue), m_router(router), m_recentFiles(recentFiles),
      m_filter(new AcceleratorFilter(catalogue.accelerators, this)) {
    CreateActions();
    connect(qApp, &QApplication::focusChanged, this, &CommandActions::UpdateToolBar);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &CommandActions::UpdateToolBar);
    connect(m_filter, &AcceleratorFilter::EditStateChanged, this, &CommandActions::UpdateToolBar);
    // The filter calls this before Qt matches the key. Qt does not fire the shortcut of a disabled
    // action, so an outdated toolbar state would otherwise make the key do nothing.
    m_filter->SetBeforeShortcut([this] { UpdateToolBar(); });
}

CommandActions::~CommandActions() = default;

// Works in three passes: the actions, then their keys, then their menu texts. Ids in the
// accelerator table and in menu items other than separators must be among Ids(), because the later
// passes use the result of Action without a null check.
void CommandActions::CreateActions() {
    for (unsigned id : m_catalogue.Ids()) {
        const CommandInfo& info = *m_catalogue.Find(id);
        auto* action = new QAction(this);
        action->setData(id);
        action->setStatusTip(FromUtf8(info.prompt));
        // A toolbar button without an icon shows the icon text, so the tool tip doubles as the
        // button's label there.
        if (!info.toolTip.empty()) {
            action->setToolTip(FromUtf8(info.toolTip));
            action->setIconText(FromUtf8(info.toolTip));
        }
        action->setCheckable(info.check);
        action->setIconVisibleInMenu(false);
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        m_actions[id] = action;
    }
    // Keys are gathered per id first because setShortcuts replaces the whole list; set one at a
    // time, a command with two accelerators would keep only the later one.
    QMap<unsigned, QList<QKeySequence>> keys;
    for (const Accelerator& accelerator : m_catalogue.accelerators)
        keys[accelerator.id] << QKeySequence(QString::fromStdString(accelerator.keys),
                                             QKeySequence::PortableText);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        Action(it.key())->setShortcuts(it.value());
    for (const MenuInfo& menu : m_catalogue.menu)
        for (const MenuItem& item : menu.items)
            if (item.kind != MenuItemKind::Separator)
                Action(item.id)->setText(FromUtf8(item.text));
}

QAction* CommandActions::Action(unsigned id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenuBar* CommandActions::CreateMenuBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    for (const MenuInfo& info : m_catalogue.menu) {
        QMenu* menu = bar->addMenu(FromUtf8(info.title));
        bool hasRecentFiles = false;
        for (const MenuItem& item : info.items) {
            switch (item.kind) {
            case MenuItemKind::Separator:
                menu->addSeparator();
                break;
            case MenuItemKind::Command:
                menu->addAction(Action(item.id));
                break;
            case MenuItemKind::RecentFiles:
                // Kept because RefreshRecentFiles overwrites the text of the first recent item and
                // needs the placeholder again whenever the list is empty.
                m_recentPlaceholder = FromUtf8(item.text);
                // The recent-file ids must be consecutive: this loop counts through them, and
                // RefreshRecentFiles finds item i at RecentFile1 + i.
                for (unsigned id = cmd::RecentFile1; id <= cmd::RecentFile4; ++id)
                    menu->addAction(Action(id));
                hasRecentFiles = true;
                break;
            }
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu, hasRecentFiles] {
            if (hasRecentFiles)
                RefreshRecentFiles();
            UpdateMenu(menu);
        });
        connect(menu, &QMenu::aboutToHide, this, [this, menu] { ReleaseMenu(menu); });
    }
    // Has to follow the loop, which sets the placeholder text that an empty list shows.
    RefreshRecentFiles();
    return bar;
}

QToolBar* CommandActions::CreateToolBar(QWidget* parent) {
    auto* bar = new QToolBar(parent);
    // QMainWindow identifies toolbars by object name when it saves and restores its layout.
    bar->setObjectName(QStringLiteral("MainToolBar"));
    bar->setIconSize(QSize(16, 15));
    for (const ToolButton& button : m_catalogue.toolBar) {
        if (button.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = Action(button.id);
        const QPixmap image = LoadMappedImage(
            QStringLiteral(":/images/toolbar-%1.svg").arg(FromUtf8(button.image)),
            bar->devicePixelRatioF());
        if (!image.isNull())
            action->setIcon(QIcon(image));
        bar->addAction(action);
        // Membership in this set makes UpdateToolBar refresh the action and keeps ReleaseMenu from
        // enabling it.
        m_toolBarActions.insert(action);
    }
    UpdateToolBar();
    return bar;
}

// Qt matches a shortcut only when its action has been added to a widget, so the window takes each
// action that has keys.
void CommandActions::AttachTo(QWidget* window) {
    for (const auto& [id, action] : m_actions)
        if (!action->shortcuts().isEmpty())
            window->addAction(action);
}

// The state is asked for again here because ReleaseMenu leaves items enabled whatever their real
// state. Route may delete this object; the QPointer then becomes null, and no member may be used
// after that.
void CommandActions::Execute(unsigned id) {
    QPointer<CommandActions> alive(this);
    if (m_router.Update(id).enabled)
        m_router.Route(id);
    // The command may have closed the window and everything with it.
    if (!alive)
        return;
    // A triggered check item has toggled itself; its handler says what is true.
    if (QAction* action = Action(id); action && action->isCheckable())
        action->setChecked(m_router.Update(id).checked);
    UpdateToolBar();
}

void CommandActions::UpdateToolBar() {
    for (QAction* action : std::as_const(m_toolBarActions))
        ShowState(action, IdOf(action));
}

// With two recent files, items 0 and 1 show their names and the rest are hidden. With none, item 0
// stays visible with the placeholder text.
void CommandActions::RefreshRecentFiles() {
    for (std::size_t i = 0; i < RecentFileList::kMaxFiles; ++i) {
        QAction* action = Action(cmd::RecentFile1 + static_cast<unsigned>(i));
        if (i < m_recentFiles.Size())
            action->setText(QString::fromStdString(m_recentFiles.MenuText(i)));
        else if (i == 0)
            action->setText(m_recentPlaceholder);
        action->setVisible(i < m_recentFiles.Size() || i == 0);
    }
}

void CommandActions::UpdateMenu(QMenu* menu) {
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            ShowState(action, IdOf(action));
}

// Toolbar actions are left out because their buttons stay in view and must go on showing the true
// state after the menu closes.
void CommandActions::ReleaseMenu(QMenu* menu) {
    // Outside an open menu, the keys of its items must stay usable; whether
    // a command may run is asked again when it is triggered.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !m_toolBarActions.contains(action))
            action->setEnabled(true);
}

// setChecked emits toggled but not triggered, so showing a state does not run the command through
// Execute.
void CommandActions::ShowState(QAction* action, unsigned id) {
    const CommandState state = m_router.Update(id);
    action->setEnabled(state.enabled);
    if (action->isCheckable())
        action->setChecked(state.checked);
}

} // namespace koyo
