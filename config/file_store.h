#pragma once
// The file system operations behind every write the program makes: whole-file
// replacements, copies and moves, and the appends of its logs. The Windows build
// implements them with the system's file calls; the core's rules drive them, and the
// core tests drive those rules over fakes that fail on demand.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vistelo {

// What became of an operation that needs a name of its own.
enum class NameResult {
  kDone,
  kNameTaken,    // a file or folder of that name exists (nothing was touched)
  kOtherVolume,  // a rename that would have to copy: source and target lie on different volumes
  kFailed,
};

class FileStore {
 public:
  virtual ~FileStore() = default;

  // One file is open at a time, by createNew or openToAppend, until close.

  // Creates `path` and opens it for writing. Never opens or empties a file that exists.
  virtual NameResult createNew(const std::wstring& path) = 0;
  // Opens `path` for appending, creating it when missing, so that no other writer can
  // write to it until it is closed; `length` is its size. False when it cannot.
  virtual bool openToAppend(const std::wstring& path, std::uint64_t& length) = 0;
  // Reads exactly `size` bytes at `offset` of the open file; writes still go to its end.
  virtual bool readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) = 0;
  // Writes at the end of the open file; false unless every byte was written.
  virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
  // Writes the whole of the file `source` into the open file and gives it the source's
  // modification time; false when the source cannot be read or the copy is not whole.
  virtual bool copyFrom(const std::wstring& source) = 0;
  // Cuts the open file back to `length` bytes.
  virtual bool truncate(std::uint64_t length) = 0;
  // Makes what was written reach the disk; false when some of it did not.
  virtual bool flush() = 0;
  // Closes the open file; false when none was open or closing failed.
  virtual bool close() = 0;

  // Gives `from` the name `to` in one step. With `replace` an existing file `to` is
  // replaced; without, an existing `to` gives kNameTaken. A move to another volume is
  // never done by copying here (kOtherVolume).
  virtual NameResult rename(const std::wstring& from, const std::wstring& to, bool replace) = 0;
  virtual bool remove(const std::wstring& path) = 0;
  // Whether the name is taken: a file or folder has it, or it cannot be looked at.
  virtual bool exists(const std::wstring& path) = 0;
  // Whether the file exists and is marked read-only.
  virtual bool isReadOnly(const std::wstring& path) = 0;
  // A number for naming a temporary file, unlike the ones given before, also by other
  // processes as far as can be told.
  virtual std::uint32_t temporaryNumber() = 0;
};

}  // namespace vistelo
