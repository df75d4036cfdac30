#pragma once

#include "app/CDayView.h"
#include "app/EntryEdit.h"
#include "document/DocumentHost.h"
#include "options/COptionData.h"

#include <optional>
#include <string>
#include <vector>

namespace koyo {

// The application around the document in the pane tests: refreshes the panes,
// hands over the text typed into the first (the current year's) pane and
// answers the jump dialog with whatever the test put in `jumpAnswer`.
class PaneHost : public DocumentHost {
public:
    explicit PaneHost(COptionData& options) : m_options(options) {}

    void UpdateAllViews(unsigned hint) override {
        for (CDayView* view : views)
            view->OnUpdate(hint);
    }
    std::optional<std::string> TypedTodayText() const override {
        return views.empty() ? std::nullopt : views[0]->Edit()->ChangedText();
    }
    std::optional<DiaryDate> AskJumpDate(const DiaryDate&) override { return jumpAnswer; }
    bool SaveThroughFramework() override { return false; }
    void PostClose() override {}
    bool IsDefaultNameInRecentFiles() const override { return false; }
    COptionData& Options() override { return m_options; }

    std::vector<CDayView*> views;
    std::optional<DiaryDate> jumpAnswer;

private:
    COptionData& m_options;
};

}  // namespace koyo
