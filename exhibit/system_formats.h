#pragma once
// The file types the system's imaging codecs declare. Beside the seven types of the
// Formats switches, the exhibit may take every extension an installed decoder names;
// an extension one of the seven covers stays with its own switch, on or off.

#include <cstddef>
#include <string>
#include <vector>

namespace vistelo {

// One decoder as the system lists it: its name and its extensions as declared, a list
// such as ".tga,.tpic" (commas or semicolons between them, letter case as given).
struct CodecListing {
  std::wstring name;
  std::wstring extensions;
};

// The extensions of a set of decoders: each once, folded to lower case, with its dot.
// Declared names that are no plain extension (empty, several dots, wildcards, path
// characters, overlong, ".lnk") are left out.
class SystemExtensions {
 public:
  SystemExtensions() = default;
  explicit SystemExtensions(const std::vector<CodecListing>& codecs);

  // Whether `extension` (with its dot, any letter case) is one of them.
  bool contains(const std::wstring& extension) const;
  // Sorted.
  const std::vector<std::wstring>& extensions() const { return extensions_; }
  std::size_t size() const { return extensions_.size(); }

 private:
  std::vector<std::wstring> extensions_;
};

// The longest extension taken from a codec's list, dot included.
constexpr std::size_t kLongestSystemExtension = 16;

// The declared list split into plain extensions, folded, in the order given; names
// that are no plain extension are left out.
std::vector<std::wstring> splitExtensionList(const std::wstring& declared);

// What the system's list adds to the seven types: its extensions that no Formats
// switch covers.
std::vector<std::wstring> addedExtensions(const SystemExtensions& system);

// The decoders for the codec list: one a line ("\r\n" between), its name, a colon and
// its plain extensions with a blank before each; sorted by name.
std::wstring decoderLines(const std::vector<CodecListing>& codecs);

// The extensions with a blank between each two.
std::wstring joinedExtensions(const std::vector<std::wstring>& extensions);

}  // namespace vistelo
