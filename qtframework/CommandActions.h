#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace koyo {

class AcceleratorFilter;
class CommandRouter;
struct CommandCatalogue;
class RecentFileList;

// The actions of every command, built from the application's catalogue: menu text,
// keys, status prompt and tool tip. Triggering one sends its id through the
// router, and the router's update handlers decide what is enabled or
// checked: a menu's items when it opens; the toolbar's buttons after every
// command and whenever what they depend on changes (the focus, the
// clipboard, an edit's selection and undo), never on a timer; and every
// command once more right before it runs, so that a key never carries out a
// disabled command.
class CommandActions : public QObject {
    Q_OBJECT
public:
    // The catalogue must outlive the actions.
    CommandActions(const CommandCatalogue& catalogue, CommandRouter& router,
                   const RecentFileList& recentFiles, QObject* parent = nullptr);
    ~CommandActions() override;

    // The action of a command id; nullptr for an id the catalogue does not have.
    QAction* Action(unsigned id) const;

    // The main menu. Each time the File menu opens, the recent diaries take
    // the place of its greyed placeholder "最新のファイル".
    QMenuBar* CreateMenuBar(QWidget* parent = nullptr);
    // The toolbar: 16 x 15 images ":/images/toolbar-<image>.svg" in the
    // system colours, the tool tip as text where an image is missing.
    QToolBar* CreateToolBar(QWidget* parent = nullptr);
    // Makes every key of the catalogue work in the window, also the
    // keys of commands that no menu shows.
    void AttachTo(QWidget* window);
    // The filter that the panes' edit controls install.
    AcceleratorFilter* Filter() const { return m_filter; }

    // Carries a command out as its menu item does: only while its update
    // handler leaves it enabled.
    void Execute(unsigned id);
    void UpdateToolBar();
    // Puts the recent diaries into their menu items.
    void RefreshRecentFiles();

private:
    void CreateActions();
    void UpdateMenu(QMenu* menu);
    void ReleaseMenu(QMenu* menu);
    void ShowState(QAction* action, unsigned id);

    const CommandCatalogue& m_catalogue;
    CommandRouter& m_router;
    const RecentFileList& m_recentFiles;
    AcceleratorFilter* m_filter;
    std::map<unsigned, QAction*> m_actions;
    QSet<QAction*> m_toolBarActions;
    QString m_recentPlaceholder;
};

} // namespace koyo
