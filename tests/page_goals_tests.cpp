// The page's progress (web/page_progress.js) counts as goals every screen a
// menu starts that is not itself a menu (the demonstrations and the
// exercise). Its list is its own, in a fixed order (a screen's bit in the
// kept progress is its place there), so it must stay the screen list's:
// each such screen once, under its link name and French label.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "services/screen_id.h"

namespace lumiere {
namespace {

using Named = std::pair<std::string, std::string>;  // link name, label

TEST(PageGoals, AreTheScreensMenusStartThatAreNoMenusOnceEach) {
  std::ifstream file(LUMIERE_SOURCE_DIR "/web/page_progress.js");
  std::stringstream text;
  text << file.rdbuf();
  const std::string source = text.str();
  const size_t begin = source.find("var kScreens = [");
  const size_t end = source.find("];", begin);
  ASSERT_NE(begin, std::string::npos);
  const std::string list = source.substr(begin, end - begin);
  const std::regex row(R"re(\['([a-z0-9-]+)', (?:'([^']*)'|"([^"]*)")\])re");
  std::multiset<Named> page;
  for (std::sregex_iterator it(list.begin(), list.end(), row), last; it != last; ++it) {
    page.insert({(*it)[1].str(), (*it)[2].matched ? (*it)[2].str() : (*it)[3].str()});
  }
  std::multiset<Named> goals;
  for (const ScreenEntry& e : kScreenEntries) {
    if (e.item > 0 && MenuItemCount(e.id) == 0) goals.insert({std::string(e.link), std::string(e.label)});
  }
  EXPECT_EQ(goals.size(), 15u);  // 14 demonstrations and the exercise
  EXPECT_EQ(page, goals);
}

}  // namespace
}  // namespace lumiere
