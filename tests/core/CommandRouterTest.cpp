/*
 * Checks how a command finds its handler among four targets: the active view, the document, the
 * frame and the application, asked in that order until one answers true. The targets here write
 * each call into one shared log, so a test can compare who was asked, in what order and where the
 * asking stopped. Updates take the same path, and the first target that knows the id settles the
 * state.
 */
#include "framework/CommandRouter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace koyo;

namespace {

// Handles the ids it was given, with the states given, and logs every call.
class LoggingTarget : public CommandTarget {
public:
    LoggingTarget(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    // The call is logged before the answer, so targets that decline show up too. Having the id in
    // states means handling it; the enabled flag plays no part.
    bool OnCommand(unsigned id) override {
        m_log.push_back(m_name + " " + std::to_string(id));
        return states.count(id) > 0;
    }
    bool OnUpdateCommand(unsigned id, CommandState& state) override {
        m_log.push_back(m_name + " update " + std::to_string(id));
        auto it = states.find(id);
        // Returning false leaves the state untouched and lets the router ask the next target.
        if (it == states.end())
            return false;
        state = it->second;
        return true;
    }

    std::map<unsigned, CommandState> states;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class CommandRouterTest : public testing::Test {
protected:
    CommandRouterTest() {
        router.SetTarget(CommandRouter::ActiveView, &view);
        router.SetTarget(CommandRouter::Document, &doc);
        router.SetTarget(CommandRouter::Frame, &frame);
        router.SetTarget(CommandRouter::Application, &app);
    }

    // The log comes first because the targets keep a reference to it. The router is handed the
    // targets' addresses, so they must live as long as it is used.
    std::vector<std::string> log;
    LoggingTarget view{"view", log}, doc{"doc", log}, frame{"frame", log}, app{"app", log};
    CommandRouter router;
};

using Log = std::vector<std::string>;

TEST_F(CommandRouterTest, CommandHandledByTheViewNeverReachesTheDocument) {
    view.states[57637] = {true, false};
    // The document could handle the id as well; its absence from the log proves that the routing
    // stopped at the view.
    doc.states[57637] = {true, false};
    EXPECT_TRUE(router.Route(57637));
    EXPECT_EQ(log, (Log{"view 57637"}));
}

TEST_F(CommandRouterTest, AsksViewDocumentFrameApplicationInThatOrder) {
    app.states[57664] = {true, false};
    EXPECT_TRUE(router.Route(57664));
    EXPECT_EQ(log, (Log{"view 57664", "doc 57664", "frame 57664", "app 57664"}));
}

TEST_F(CommandRouterTest, FirstUpdateHandlerDecidesTheState) {
    view.states[57637] = {false, false}; // a past year's pane: no paste
    doc.states[57637] = {true, false};
    frame.states[32797] = {true, true};
    // A disabled state is still an answer: the view's false wins over the document's true. The
    // view and the document do not know 32797, so that one falls through to the frame.
    EXPECT_FALSE(router.Update(57637).enabled);
    CommandState years = router.Update(32797);
    EXPECT_TRUE(years.enabled);
    EXPECT_TRUE(years.checked);
}

TEST_F(CommandRouterTest, UnhandledCommandIsDisabledAndGoesNowhere) {
    EXPECT_FALSE(router.Route(61205));
    EXPECT_FALSE(router.Update(61205).enabled);
}

TEST_F(CommandRouterTest, EmptySlotsAreSkipped) {
    // A null target empties the slot, and the routing goes on to the document instead of ending
    // there.
    router.SetTarget(CommandRouter::ActiveView, nullptr);
    doc.states[61209] = {true, false};
    EXPECT_TRUE(router.Route(61209));
    EXPECT_EQ(log, (Log{"doc 61209"}));
}

} // namespace
