#pragma once
// Reading the resource scripts in tests: the text of a file of resources/ and the
// symbolic ids of resource_ids.h, so that tests can hold the code to the scripts.
#include <cctype>
#include <fstream>
#include <map>
#include <vector>
#include <sstream>
#include <string>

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

}  // namespace resource_script
}  // namespace vistelo
