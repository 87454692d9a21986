#pragma once
// What the catalog does with a drag over its thumbnails: it hands each movement to the
// shell's drop target of the folder under the cursor, so that the shell decides the
// effect and does the copy, move or link. The shell's targets are behind an interface
// here, so the bookkeeping (which target is held, that each is left and released
// exactly once, that a drop only goes to a target that accepted the drag) is plain
// code.

#include <cstdint>
#include <string>

namespace vistelo {

constexpr std::int32_t kDropOk = 0;            // S_OK
constexpr std::int32_t kDropFailed = -1;       // any failure
constexpr std::uint32_t kDropEffectNone = 0;   // DROPEFFECT_NONE

// One folder's drop target, as the shell gives it. Results are HRESULTs: negative for
// a failure.
class FolderDropTarget {
 public:
  virtual ~FolderDropTarget() = default;
  virtual std::int32_t dragEnter(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) = 0;
  virtual std::int32_t dragOver(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) = 0;
  virtual std::int32_t dragLeave() = 0;
  virtual std::int32_t drop(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) = 0;
  // Lets go of the target; the routing calls it exactly once for each target it got.
  virtual void release() = 0;
};

// Gives the drop target of a folder, or null when the shell has none for it.
class FolderDropTargets {
 public:
  virtual ~FolderDropTargets() = default;
  virtual FolderDropTarget* targetFor(const std::wstring& folder) = 0;
};

// One drag over the catalog: DragEnter, any number of DragOver, then DragLeave or Drop.
class DropRouting {
 public:
  explicit DropRouting(FolderDropTargets& targets) : targets_(targets) {}
  ~DropRouting() { letGo(); }
  DropRouting(const DropRouting&) = delete;
  DropRouting& operator=(const DropRouting&) = delete;

  // A drag has come in; no effect until the first movement names a folder.
  std::int32_t dragEnter(std::uint32_t& effect);
  // The cursor is over `folder` (empty: none). The folder's target gets the drag
  // (entered when the folder changed, else moved over); its answer is the effect.
  std::int32_t dragOver(const std::wstring& folder, std::uint32_t keys, std::int32_t x, std::int32_t y,
                        std::uint32_t& effect);
  std::int32_t dragLeave();
  // The drop goes to the held target only when it accepted the drag at its last
  // movement; otherwise nothing is dropped and the effect is none.
  std::int32_t drop(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect);

  bool holdsTarget() const { return held_ != nullptr; }
  const std::wstring& heldFolder() const { return heldFolder_; }

 private:
  void letGo();  // leaves nothing held, without telling the target the drag left

  FolderDropTargets& targets_;
  FolderDropTarget* held_ = nullptr;
  std::wstring heldFolder_;
  bool entered_ = false;   // the held target's DragEnter succeeded
  bool accepted_ = false;  // its last DragOver succeeded with an effect other than none
};

}  // namespace vistelo
