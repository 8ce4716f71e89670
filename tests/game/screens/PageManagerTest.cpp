/*
 * Runs a PageManager through page switches with small fake pages and checks the order in which
 * pages close and open. Each test adds its pages under an inactive root, then activates the root
 * so that one frame registers them. The fakes write their calls to one shared log, which a test
 * empties again before a switch it wants to see alone. A switch is a static Open<T>() call
 * followed by stepped time, because an open page first plays its close coroutine and the target
 * opens only when that ends.
 */
#include "game/screens/PageManager.h"

#include "engine/core/Log.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/IStartPage.h"
#include "tests/game/widgets/UiTestKit.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// Entries are the object's name, a dot and the call, such as "A.Open", so the name given to
// AddPage is part of what a test expects. It is file-wide and outlives a test, which is why SetUp
// clears it.
std::vector<std::string> g_log;

// A page whose close animation takes `closeSeconds` and which records its opens and closes.
class TestPage : public BasePage {
public:
    void Open() override { g_log.push_back(GetGameObject().name() + ".Open"); }
    float closeSeconds = 0.2f;
    int closes = 0;
    // The state the scene stores for the page.
    void Store(PageState state) { _pageState = state; }

protected:
    // Stopping the earlier timer makes a repeated close start over instead of finishing twice.
    // With requests at 0 and 0.1 s and a 0.2 s animation, Close() runs once, at about 0.3 s.
    void CloseAnimation() override {
        g_log.push_back(GetGameObject().name() + ".CloseAnimation");
        _closing.Stop();
        _closing = Routines::Start(*this, CloseLater());
    }
    // The entry is written before the base call because the base call leads to the opening of the
    // target; logged after it, "A.Open" would come ahead of "Start.Close".
    void Close() override {
        ++closes;
        g_log.push_back(GetGameObject().name() + ".Close");
        BasePage::Close();
    }

private:
    Routine CloseLater() {
        co_await WaitForSeconds{closeSeconds};
        Close();
    }
    RoutineHandle _closing;
};

// Each page needs a type of its own, since Open<T>() picks its target by type. The IStartPage base
// marks the page to be opened at registration.
class StartTestPage : public TestPage, public IStartPage {};
class PageA : public TestPage {};
class PageB : public TestPage {};
class PageC : public TestPage {};
class NeverRegistered : public TestPage {};

class PageManagerTest : public testing_support::EngineTest {
protected:
    // The root is switched off before the manager is added, so the manager does not start until
    // StartScene(), when AddPage has filled its storage.
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        ui_test::UseTestScreen();
        _root = GameObject::Create("Pages");
        _root->SetActive(false);
        _manager = _root->AddComponent<PageManager>();
    }

    // Call it before StartScene(): the stored state and the storage entry have to be in place when
    // the manager registers its pages.
    template <typename T> T* AddPage(const std::string& name, PageState stored) {
        Canvas* canvas = ui_test::MakeCanvas(name, &_root->transform());
        T* page = canvas->GetGameObject().AddComponent<T>();
        page->Store(stored);
        _manager->_pagesStorage.push_back(&canvas->GetGameObject());
        return page;
    }
    // Activates the scene and runs its first frame: the manager registers the pages.
    void StartScene() {
        _root->SetActive(true);
        // Dropping what activation itself logged leaves only the entries of the first frame.
        g_log.clear();
        StepFrames(1);
    }
    static bool CanvasOn(const BasePage* page) { return page->canvas()->enabled(); }

    GameObject* _root = nullptr;
    PageManager* _manager = nullptr;
};

} // namespace

TEST_F(PageManagerTest, RegistrationOpensTheStartPageDirectlyAndHidesPagesStoredClosed) {
    auto* start = AddPage<StartTestPage>("Start", PageState::Open);
    auto* a = AddPage<PageA>("A", PageState::Close);
    StartScene();
    // Start was added first, yet A's close is logged ahead of its opening. Start has no close
    // entry, so the start page opens without waiting for an animation.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.CloseAnimation", "Start.Open"}));
    StepSeconds(0.3);
    EXPECT_TRUE(CanvasOn(start));
    EXPECT_FALSE(CanvasOn(a));
    EXPECT_EQ(_manager->OpenedPage(), start);
}

TEST_F(PageManagerTest, ASwitchPlaysTheCloseAnimationFirstAndOpensTheTargetWhenItEnds) {
    auto* start = AddPage<StartTestPage>("Start", PageState::Open);
    auto* a = AddPage<PageA>("A", PageState::Close);
    StartScene();
    StepSeconds(0.3);
    g_log.clear();
    PageManager::Open<PageA>();
    EXPECT_EQ(_manager->OpenedPage(), start);
    StepSeconds(0.1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Start.CloseAnimation"}));
    // The steps add up to 0.25 s, just past the 0.2 s close; the check before it, at 0.1 s, falls
    // in the middle of the animation.
    StepSeconds(0.15);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Start.CloseAnimation", "Start.Close", "A.Open"}));
    EXPECT_FALSE(CanvasOn(start));
    EXPECT_TRUE(CanvasOn(a));
    EXPECT_EQ(_manager->OpenedPage(), a);
}

TEST_F(PageManagerTest, RequestingTheOpenPageDoesNotOpenItAgain) {
    AddPage<StartTestPage>("Start", PageState::Open);
    StartScene();
    g_log.clear();
    PageManager::Open<StartTestPage>();
    StepSeconds(0.5);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(PageManagerTest, ARequestWhileClosingReplacesTheTargetSoThePageRequestedLastOpens) {
    AddPage<StartTestPage>("Start", PageState::Open);
    AddPage<PageA>("A", PageState::Close);
    auto* b = AddPage<PageB>("B", PageState::Close);
    StartScene();
    StepSeconds(0.3);
    g_log.clear();
    PageManager::Open<PageA>();
    StepSeconds(0.1);
    PageManager::Open<PageB>();
    StepSeconds(0.5);
    // The second request restarted the close animation; only the later target opened.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Start.CloseAnimation", "Start.CloseAnimation", "Start.Close",
                                               "B.Open"}));
    EXPECT_EQ(_manager->OpenedPage(), b);
}

TEST_F(PageManagerTest, AClosingPageWhoseSecondCloseDoesNotStopTheFirstOpensTheTargetTwice) {
    // A close animation that is not restartable: each request adds another timer.
    class LeakyPage : public BasePage, public IStartPage {
    public:
        void Open() override {}
        void Store(PageState state) { _pageState = state; }
        int closes = 0;

    protected:
        void CloseAnimation() override { Routines::Start(*this, CloseLater()); }
        Routine CloseLater() {
            co_await WaitForSeconds{0.2f};
            ++closes;
            Close();
        }
    };
    auto* leaky = AddPage<LeakyPage>("Leaky", PageState::Open);
    AddPage<PageA>("A", PageState::Close);
    auto* b = AddPage<PageB>("B", PageState::Close);
    StartScene();
    PageManager::Open<PageA>();
    StepSeconds(0.1);
    PageManager::Open<PageB>();
    // The two timers end at about 0.2 and 0.3 s and each calls Close(). B had replaced A as the
    // target at 0.1 s, before the first of them ended, so B opens twice and A not at all.
    StepSeconds(0.5);
    EXPECT_EQ(leaky->closes, 2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "B.Open"), 2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "A.Open"), 0);
    EXPECT_EQ(_manager->OpenedPage(), b);
}

TEST_F(PageManagerTest, AMissingPageIsLoggedAndChangesNothing) {
    auto* start = AddPage<StartTestPage>("Start", PageState::Open);
    StartScene();
    g_log.clear();
    PageManager::Open<NeverRegistered>();
    StepSeconds(0.5);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Page not found NeverRegistered"));
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(_manager->OpenedPage(), start);
    // The current page was given no callback, so a failed lookup leaves no switch half prepared.
    EXPECT_FALSE(start->OnCompliteCloseAnimation);
}

TEST_F(PageManagerTest, WithoutAStartPageTheFirstRequestOpensItsTargetWithoutACloseAnimation) {
    AddPage<PageA>("A", PageState::Close);
    auto* c = AddPage<PageC>("C", PageState::Close);
    StartScene();
    StepSeconds(0.3);
    EXPECT_EQ(_manager->OpenedPage(), nullptr);
    g_log.clear();
    PageManager::Open<PageC>();
    // No time is stepped before this check: with no page open there is no animation to wait for,
    // and the target opens inside the call.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.Open"}));
    EXPECT_TRUE(CanvasOn(c));
}

TEST_F(PageManagerTest, AClosedPagesOwnCloseRunsWhateverCallbackItHoldsAndNothingBeforeItsFirstSwitch) {
    auto* a = AddPage<PageA>("A", PageState::Close);
    StartScene();
    StepSeconds(0.3);
    // Registration's close ran with no callback set.
    EXPECT_EQ(a->closes, 1);
    EXPECT_FALSE(a->OnCompliteCloseAnimation);
}
