#pragma once
// Reading the resource scripts in tests: the text of a file of resources/, the
// symbolic ids of resource_ids.h and the menus of menus.rc, so that tests can hold the
// code and the files shipped beside it to the scripts.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vistelo {
namespace resource_script {

inline std::string readResource(const std::string& name) {
  std::ifstream in(std::string(VISTELO_TEST_DATA) + "/../../resources/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// (No std::regex here: GCC 12 warns inside it when sanitised and optimised.)
inline std::string trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A line without its "//" comment and the blanks around it.
inline std::string withoutComment(const std::string& line) { return trim(line.substr(0, line.find("//"))); }

// The symbolic ids the resource scripts may use instead of numbers.
inline std::map<std::string, int> resourceDefines() {
  std::map<std::string, int> defines;
  std::istringstream header(readResource("resource_ids.h"));
  for (std::string line; std::getline(header, line);) {
    std::istringstream words(line);
    std::string directive, name, value;
    words >> directive >> name >> value;
    if (directive == "#define" && !value.empty() && std::isdigit(static_cast<unsigned char>(value[0])))
      defines[name] = std::stoi(value);
  }
  return defines;
}

// The id tokens of every MENUITEM "text", ID line of a menu script, in order.
inline std::vector<std::string> menuItemIdTokens(const std::string& script) {
  std::vector<std::string> tokens;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    const std::string item = trim(line);
    if (item.compare(0, 8, "MENUITEM") != 0) continue;
    std::size_t i = item.find_first_not_of(" \t", 8);
    if (i == std::string::npos || item[i] != '"') continue;  // MENUITEM SEPARATOR
    for (++i; i < item.size(); ++i) {
      if (item[i] != '"') continue;
      if (i + 1 < item.size() && item[i + 1] == '"') {
        ++i;  // "" stands for one quote
        continue;
      }
      break;
    }
    const std::size_t comma = item.find(',', i);
    if (comma == std::string::npos) continue;
    const std::string rest = trim(item.substr(comma + 1));
    tokens.push_back(rest.substr(0, rest.find_first_of(" \t,")));
  }
  return tokens;
}

// A number, or a symbolic id of resource_ids.h; -1 for anything else.
inline int resolveId(const std::string& token, const std::map<std::string, int>& defines) {
  if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0]))) return std::stoi(token);
  const auto found = defines.find(token);
  return found == defines.end() ? -1 : found->second;
}


// One item of a menu script: a separator, a popup with its items, or a command.
struct MenuNode {
  bool separator = false;
  bool popup = false;
  std::string text;  // with "\t" turned into a tab
  int id = 0;
  std::set<std::string> flags;
  std::vector<MenuNode> items;
};

// The text of a quoted resource string starting at `from` ("" stands for one quote).
inline std::string quoted(const std::string& line, std::size_t& from) {
  std::string text;
  std::size_t i = line.find('"', from) + 1;
  for (; i < line.size(); ++i) {
    if (line[i] == '"') {
      if (i + 1 < line.size() && line[i + 1] == '"') {
        text += '"';
        ++i;
        continue;
      }
      break;
    }
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 't') {
      text += '\t';
      ++i;
      continue;
    }
    text += line[i];
  }
  from = i + 1;
  return text;
}

inline std::vector<std::string> commaWords(const std::string& rest) {
  std::vector<std::string> words;
  std::stringstream in(rest);
  std::string word;
  while (std::getline(in, word, ',')) {
    word.erase(0, word.find_first_not_of(" \t\r"));
    word.erase(word.find_last_not_of(" \t\r") + 1);
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

// The menus of menus.rc by resource number: each one's top-level items. A line the
// reader cannot place fails the calling test and gives no menus.
inline std::map<int, MenuNode> parseMenus() {
  const std::map<std::string, int> defines = resourceDefines();
  auto resolve = [&](const std::string& token) { return resolveId(token, defines); };

  std::map<int, MenuNode> menus;
  std::vector<MenuNode*> open;  // the menu and popups being filled, innermost last
  MenuNode* pending = nullptr;  // a menu or popup whose BEGIN comes next
  std::stringstream lines(readResource("menus.rc"));
  std::string line;
  while (std::getline(lines, line)) {
    std::stringstream words(line);
    std::string first;
    words >> first;
    if (first.empty() || first.rfind("//", 0) == 0) continue;
    if (first == "BEGIN") {
      EXPECT_NE(pending, nullptr) << line;
      if (pending == nullptr) return {};
      open.push_back(pending);
      pending = nullptr;
    } else if (first == "END") {
      EXPECT_FALSE(open.empty()) << line;
      if (open.empty()) return {};
      open.pop_back();
    } else if (first == "POPUP") {
      EXPECT_FALSE(open.empty()) << line;
      if (open.empty()) return {};
      MenuNode popup;
      popup.popup = true;
      std::size_t at = 0;
      popup.text = quoted(line, at);
      open.back()->items.push_back(popup);
      pending = &open.back()->items.back();
    } else if (first == "MENUITEM") {
      EXPECT_FALSE(open.empty()) << line;
      if (open.empty()) return {};
      MenuNode item;
      if (line.find('"') == std::string::npos) {
        item.separator = true;
      } else {
        std::size_t at = 0;
        item.text = quoted(line, at);
        std::vector<std::string> rest = commaWords(line.substr(at));
        EXPECT_FALSE(rest.empty()) << line;
        if (rest.empty()) return {};
        item.id = resolve(rest[0]);
        item.flags.insert(rest.begin() + 1, rest.end());
      }
      open.back()->items.push_back(item);
    } else {
      std::string second;
      words >> second;
      if (second == "MENU") pending = &menus[resolve(first)];
    }
  }
  EXPECT_TRUE(open.empty());
  return menus;
}

}  // namespace resource_script
}  // namespace vistelo
