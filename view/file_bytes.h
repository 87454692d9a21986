#pragma once
// A picture file's bytes in movable global memory, read whole (or its first part) and
// closed at once, so that the file can be moved or deleted while it is decoded. A stream
// made on the memory frees it with itself.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes() {
    if (memory_ != nullptr) GlobalFree(memory_);
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // Reads the whole file when it holds at most `limit` bytes; `stop` is asked between
  // pieces. False when it cannot be read, is empty or larger than `limit`, or was stopped.
  bool read(const std::wstring& path, std::uint64_t limit, const std::function<bool()>& stop);
  // Reads the first `most` bytes (all of a smaller file).
  bool readStart(const std::wstring& path, std::size_t most);
  // Whether the last read took in the whole file.
  bool whole() const { return whole_; }

  HGLOBAL memory() const { return memory_; }
  std::size_t size() const { return size_; }
  // Takes over `memory` (movable, `size` bytes); what was held is freed.
  void adopt(HGLOBAL memory, std::size_t size) {
    if (memory_ != nullptr) GlobalFree(memory_);
    memory_ = memory;
    size_ = size;
  }
  // The stream owns the memory from here on.
  HGLOBAL handOver() {
    HGLOBAL memory = memory_;
    memory_ = nullptr;
    return memory;
  }

 private:
  bool readFrom(HANDLE file, std::size_t size, const std::function<bool()>& stop);
  HGLOBAL memory_ = nullptr;
  std::size_t size_ = 0;
  bool whole_ = false;
};

// The bytes locked for reading while the object lives.
class LockedBytes {
 public:
  explicit LockedBytes(const FileBytes& bytes)
      : memory_(bytes.memory()), data_(memory_ != nullptr ? static_cast<const std::uint8_t*>(GlobalLock(memory_)) : nullptr) {}
  ~LockedBytes() {
    if (data_ != nullptr) GlobalUnlock(memory_);
  }
  LockedBytes(const LockedBytes&) = delete;
  LockedBytes& operator=(const LockedBytes&) = delete;
  const std::uint8_t* data() const { return data_; }

 private:
  HGLOBAL memory_;
  const std::uint8_t* data_;
};
