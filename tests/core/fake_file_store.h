#pragma once
// An in-memory file system for the rules of safe writing: files by full path, a disk
// with limited room, drives as volumes (a rename from C: to D: needs a copy), and
// operations that fail on demand.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/file_store.h"
#include "config/text_codec.h"

namespace vistelo {

class FakeFileStore : public FileStore {
 public:
  std::map<std::wstring, Bytes> files;
  std::set<std::wstring> readOnly;
  std::set<std::wstring> heldOpen;  // cannot be removed
  std::size_t room = static_cast<std::size_t>(-1);  // bytes the disk can still take
  std::deque<std::uint32_t> numbers;  // temporary numbers to hand out, then 1, 2, 3...
  int failWriteNumber = -1;  // the write (counting from 0) that fails part-way
  bool failCreate = false;
  bool failOpenToAppend = false;
  bool failFlush = false;
  bool failClose = false;
  bool failReplace = false;
  std::function<void()> duringCopy;  // runs while a copy is made, as another program could

  // What was asked of it.
  std::vector<std::wstring> created;
  int copies = 0;
  int renames = 0;

  NameResult createNew(const std::wstring& path) override {
    created.push_back(path);
    if (failCreate) return NameResult::kFailed;
    if (files.count(path) != 0) return NameResult::kNameTaken;
    files[path];
    open_ = path;
    return NameResult::kDone;
  }
  bool openToAppend(const std::wstring& path, std::uint64_t& length) override {
    if (failOpenToAppend) return false;
    open_ = path;
    length = files[path].size();
    return true;
  }
  bool readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
    const Bytes& file = files[open_];
    if (open_.empty() || offset + size > file.size()) return false;
    std::copy(file.begin() + static_cast<std::ptrdiff_t>(offset),
              file.begin() + static_cast<std::ptrdiff_t>(offset + size), data);
    return true;
  }
  bool write(const std::uint8_t* data, std::size_t size) override {
    if (open_.empty()) return false;
    Bytes& file = files[open_];
    std::size_t fits = size < room ? size : room;
    if (writes_++ == failWriteNumber) fits = size / 2;
    file.insert(file.end(), data, data + fits);  // a part reaches the disk
    room -= fits;
    return fits == size;
  }
  bool copyFrom(const std::wstring& source) override {
    ++copies;
    if (duringCopy) duringCopy();
    if (files.count(source) == 0) return false;
    const Bytes bytes = files[source];
    return bytes.empty() || write(bytes.data(), bytes.size());
  }
  bool truncate(std::uint64_t length) override {
    Bytes& file = files[open_];
    if (length > file.size()) return false;
    room += file.size() - static_cast<std::size_t>(length);
    file.resize(static_cast<std::size_t>(length));
    return true;
  }
  bool flush() override { return !failFlush; }
  bool close() override {
    const bool wasOpen = !open_.empty();
    open_.clear();
    return wasOpen && !failClose;
  }
  NameResult rename(const std::wstring& from, const std::wstring& to, bool replace) override {
    ++renames;
    if (files.count(from) == 0) return NameResult::kFailed;
    if (!replace && files.count(to) != 0) return NameResult::kNameTaken;
    if (volume(from) != volume(to)) return NameResult::kOtherVolume;
    if (replace && (failReplace || isReadOnly(to))) return NameResult::kFailed;
    if (heldOpen.count(from) != 0) return NameResult::kFailed;
    files[to] = files[from];
    files.erase(from);
    return NameResult::kDone;
  }
  bool remove(const std::wstring& path) override {
    if (heldOpen.count(path) != 0 || files.count(path) == 0) return false;
    room += files[path].size();
    files.erase(path);
    return true;
  }
  bool exists(const std::wstring& path) override { return files.count(path) != 0; }
  bool isReadOnly(const std::wstring& path) override { return files.count(path) != 0 && readOnly.count(path) != 0; }
  std::uint32_t temporaryNumber() override {
    if (numbers.empty()) return ++counter_;
    const std::uint32_t number = numbers.front();
    numbers.pop_front();
    return number;
  }

  // The names of every file, for checking that nothing was left behind.
  std::set<std::wstring> names() const {
    std::set<std::wstring> out;
    for (const auto& file : files) out.insert(file.first);
    return out;
  }

 private:
  static std::wstring volume(const std::wstring& path) { return path.substr(0, 2); }

  std::wstring open_;
  int writes_ = 0;
  std::uint32_t counter_ = 0;
};

}  // namespace vistelo
