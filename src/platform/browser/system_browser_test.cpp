/*
 * Tests which addresses get through to a launcher and which launcher a headless process gets. A
 * recording launcher is installed before each test, so OpenUrl runs its full path without starting
 * a browser.
 */
#include "platform/browser/system_browser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

class SystemBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared with the slot, so the test can read what was opened after handing the launcher
        // over.
        recorder = std::make_shared<RecordingBrowserLauncher>();
        SystemBrowser::Install(recorder);
    }
    void TearDown() override { SystemBrowser::ResetForTesting(); }
    std::shared_ptr<RecordingBrowserLauncher> recorder;
};

TEST_F(SystemBrowserTest, OnlyAbsoluteHttpsAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    // The refusals cover a wrong scheme, an upper-case one (the prefix test is case-sensitive), an
    // absent host, and a space or line break further along.
    for (const Case& c :
         {Case{"https://discord.gg/clawrun", true}, Case{"https://example.com", true},
          Case{"file:///etc/passwd", false}, Case{"javascript:x", false}, Case{"http://example.com", false},
          Case{"HTTPS://example.com", false}, Case{"https://", false}, Case{"https:///etc/passwd", false},
          Case{"https://example.com/a b", false}, Case{"https://x.com\n--help", false}, Case{"", false},
          Case{"-https://example.com", false}}) {
        SCOPED_TRACE(c.address);
        recorder->opened.clear();
        const auto result = SystemBrowser::OpenUrl(c.address);
        EXPECT_EQ(result.IsErr(), !c.opened);
        // Comparing the whole list shows that an accepted address arrives once and unchanged, and
        // a refused one not at all.
        EXPECT_EQ(recorder->opened,
                  c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        if (!c.opened) {
            EXPECT_NE(result.Message->find(c.address), std::string::npos) << *result.Message;
        }
    }
}

TEST_F(SystemBrowserTest, AHeadlessProcessRecordsByDefault) {
    // Removes the recorder from SetUp so that Launcher() has to choose for itself.
    SystemBrowser::ResetForTesting();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Must come before OpenUrl, which would start a real browser here.
    if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is present";
    EXPECT_FALSE(SystemBrowser::OpenUrl("https://example.com").IsErr());
    // Launcher() returns the object the call above created, so its list holds that address.
    auto* recording = dynamic_cast<RecordingBrowserLauncher*>(&SystemBrowser::Launcher());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->opened, std::vector<std::string>{"https://example.com"});
}

}  // namespace
}  // namespace platform
