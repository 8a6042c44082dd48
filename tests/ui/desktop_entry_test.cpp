// The desktop program's windows belong to its menu entry: the entry is the one the program names
// as its desktop file, and its StartupWMClass is the class Qt gives the windows (the application's
// name), so that docks show the entry's icon for them.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <fstream>
#include <string>

namespace {

std::string EntryValue(const std::string& entry, const std::string& key) {
  std::ifstream in(entry);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  }
  return {};
}

TEST(DesktopEntry, TheWindowsBelongToTheMenuEntry) {
  const std::string id = QGuiApplication::desktopFileName().toStdString();
  ASSERT_FALSE(id.empty());
  const std::string entry = std::string(RUNEFACE_SOURCE_DIR) + "/packaging/linux/" + id + ".desktop";
  ASSERT_TRUE(std::ifstream(entry).good()) << entry;
  EXPECT_EQ(EntryValue(entry, "StartupWMClass"), QGuiApplication::applicationName().toStdString());
  EXPECT_EQ(EntryValue(entry, "Icon"), id);
}

}  // namespace
