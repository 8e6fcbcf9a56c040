// Keyboard queue, pause, pointer counter and mouse, on the virtual clock.
#include <sstream>

#include "session/script.h"
#include "test_support.h"

namespace lumiere {
namespace {

// Services fed by a script, mouse reset, mode 12.
struct Scripted {
  Script script;
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Services> sv;
  explicit Scripted(const std::string& text) {
    std::istringstream in(text);
    ScriptError error;
    EXPECT_TRUE(ParseScript(in, script, error)) << error.reason;
    backend = std::make_unique<HeadlessBackend>(script.events, script.endUs, true, nullptr);
    sv = std::make_unique<Services>(*backend);
    sv->MouseReset();
    sv->SetScreenMode(12);
  }
};

TEST(Input, KeyEndsAPauseAndIsTheNextKeyPolled) {
  Scripted s("wait 1200\nkey 1\n");
  s.sv->Pause(3);
  EXPECT_EQ(s.sv->nowUs(), 1'200'000);
  EXPECT_EQ(s.sv->PollKey(), "1");
  EXPECT_EQ(s.sv->PollKey(), "");
}

TEST(Input, ModifierEndsAPauseWithoutQueuingAndAClickDoesNot) {
  Scripted s("wait 500\nclick 10 10\nwait 500\nkey Shift\n");
  s.sv->Pause(3);
  EXPECT_EQ(s.sv->nowUs(), 1'100'000);
  EXPECT_EQ(s.sv->queuedKeys(), 0u);
}

TEST(Input, PauseRunsItsLengthWhenNothingComes) {
  Scripted s("wait 5000\n");
  s.sv->Pause(3);
  EXPECT_EQ(s.sv->nowUs(), 3'000'000);
}

TEST(Input, QueueHoldsFifteenKeysInOrder) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += std::string("key ") + static_cast<char>('a' + i) + "\n";
  Scripted s(text + "wait 10\n");
  s.sv->StepDelay(5'000);  // keys arrive while the program is busy
  std::string got;
  for (std::string k = s.sv->PollKey(); !k.empty(); k = s.sv->PollKey()) got += k;
  EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(Input, ExtendedKeysAreNulAndScanCode) {
  Scripted s("key Left\nkey F1\nkey Enter\nkey é\n");
  EXPECT_EQ(s.sv->PollKey(), std::string("\0K", 2));
  EXPECT_EQ(s.sv->PollKey(), std::string("\0;", 2));
  EXPECT_EQ(s.sv->PollKey(), "\r");
  EXPECT_EQ(s.sv->PollKey(), "\x82");
}

TEST(Input, PointerCounterFollowsShowsAndHides) {
  Scripted s("");
  EXPECT_EQ(s.sv->pointerCounter(), -1);
  s.sv->MouseHide();
  s.sv->MouseShow();
  EXPECT_EQ(s.sv->pointerCounter(), -1);
  EXPECT_FALSE(s.sv->frame().pointerVisible);
  s.sv->MouseShow();
  s.sv->MouseShow();
  EXPECT_EQ(s.sv->pointerCounter(), 0);
  EXPECT_TRUE(s.sv->frame().pointerVisible);
}

TEST(Input, MouseReadGivesButtonsAndPositionInModePixels) {
  Scripted s("move 700 300\npress left\npress right\nwait 1000\n");
  int16_t b = 0, x = 0, y = 0;
  s.sv->MouseRead(b, x, y);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(x, 639);  // clamped to the mode
  EXPECT_EQ(y, 300);
  s.sv->MouseMoveTo(250, 180);
  s.sv->MouseRead(b, x, y);
  EXPECT_EQ(x, 250);
  EXPECT_EQ(y, 180);
}

// Press and release at the same moment reach the program in one batch.
TEST(Input, AnInstantClickIsSeenByOneMouseReadUnlessAWaitTookItIn) {
  struct Case {
    const char* what;
    const char* script;
    void (*before)(Services&);  // what the program does before its reads
    std::vector<int16_t> reads;
  };
  const Case cases[] = {
      {"read twice", "press left\nrelease left\n", [](Services&) {}, {1, 0, 0}},
      {"taken in by a key poll, then read", "press right\nrelease right\n",
       [](Services& sv) { sv.PollKey(); }, {2, 0}},
      {"both buttons", "press left\npress right\nrelease right\nrelease left\n", [](Services&) {}, {3, 0}},
      {"pressed again in the batch stays down", "press left\nrelease left\npress left\nwait 10\n",
       [](Services&) {}, {1, 1}},
      {"during a pause", "wait 500\npress left\nrelease left\nwait 1000\n", [](Services& sv) { sv.Pause(1); },
       {0}},
      {"during a step delay", "press left\nrelease left\nwait 100\n", [](Services& sv) { sv.StepDelay(50'000); },
       {0}},
      {"taken in before a pause, read after it", "press left\nrelease left\nwait 2000\n",
       [](Services& sv) {
         sv.PollKey();
         sv.Pause(1);
       },
       {0}},
      {"waiting for the buttons to go up", "press left\nrelease left\nwait 100\n",
       [](Services& sv) {
         sv.PollKey();
         sv.WaitForButtonsUp();
       },
       {0}},
  };
  for (const Case& c : cases) {
    Scripted s(c.script);
    c.before(*s.sv);
    std::vector<int16_t> got;
    for (size_t i = 0; i < c.reads.size(); ++i) {
      int16_t b = 0, x = 0, y = 0;
      s.sv->MouseRead(b, x, y);
      got.push_back(b);
    }
    EXPECT_EQ(got, c.reads) << c.what;
  }
}

TEST(Input, AClickWhosePressAndReleaseComeApartIsSampledAsBefore) {
  // Released 10 ms after the press: the read at the press sees it down, the
  // next one up, and a pause over the whole click hides it.
  Scripted polled("wait 100\npress left\nwait 10\nrelease left\nwait 1000\n");
  std::vector<int16_t> got;
  int16_t b = 0, x = 0, y = 0;
  while (polled.sv->nowUs() < 200'000) {
    polled.sv->MouseRead(b, x, y);
    if (got.empty() || got.back() != b) got.push_back(b);
  }
  EXPECT_EQ(got, (std::vector<int16_t>{0, 1, 0}));
  Scripted paused("wait 100\npress left\nwait 10\nrelease left\nwait 1000\n");
  paused.sv->Pause(1);
  paused.sv->MouseRead(b, x, y);
  EXPECT_EQ(b, 0);
}

TEST(Input, WithoutAMouseTheMouseCallsDoNothing) {
  HeadlessBackend backend({}, 0, false, nullptr);
  Services sv(backend);
  EXPECT_EQ(sv.MouseReset(), 0);
  sv.MouseShow();
  sv.MouseShow();
  EXPECT_FALSE(sv.frame().pointerVisible);
  int16_t b = 9, x = 9, y = 9;
  sv.MouseRead(b, x, y);
  EXPECT_EQ(b + x + y, 0);
}

}  // namespace
}  // namespace lumiere

namespace lumiere {
namespace {

TEST(IdlePolls, ANewScreenIsDrawnBeforeTheClockJumps) {
  // Screen 1 of Young's slits ends on Enter; screen 2 reads the mouse once in
  // its picture display right after screen 1's last read. That one unchanged
  // poll must not let the clock run to the next script line before screen 2
  // has written its texts.
  HeadlessResult r = testing::RunScreen(ScreenId::YoungSlitsScreen, "wait 7000\nkey Enter\nwait 100\ntext c\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 1u);
  EXPECT_EQ(r.captures[0].timeMs, 7100);
  EXPECT_EQ(testing::TextAt(r.captures[0].text, 21, 1, 24), "Dans une 2ème expérience");
}

}  // namespace
}  // namespace lumiere
