/*
 * Connects OLE drag and drop to DropRouting. DropTarget receives the window's IDropTarget calls,
 * holds the drag's data object in its ShellFolderTargets from DragEnter until DragLeave or Drop,
 * and passes each movement to the routing together with the folder under the point. The routing
 * asks ShellFolderTargets for a target per folder and gets a heap ShellFolderTarget that holds the
 * shell folder's IDropTarget and its own reference to the data object. dragFilesOut goes the other
 * way: it runs a blocking drag of the shell's data object for some paths, with a stack DropSource.
 */
#include "catalog/drop_target.h"

#include <shlobj.h>

#include "exhibit/shell_link.h"

namespace {

// A shell folder's drop target behind the routing's interface.
class ShellFolderTarget : public vistelo::FolderDropTarget {
 public:
  // The IDropTarget reference that targetFor received is taken over without an AddRef, while the
  // data object gets a reference of its own. The destructor releases both.
  ShellFolderTarget(IDropTarget* target, IDataObject* data) : target_(target), data_(data) {
    if (data_ != nullptr) data_->AddRef();
  }
  ~ShellFolderTarget() override {
    if (data_ != nullptr) data_->Release();
    if (target_ != nullptr) target_->Release();
  }
  ShellFolderTarget(const ShellFolderTarget&) = delete;
  ShellFolderTarget& operator=(const ShellFolderTarget&) = delete;

  std::int32_t dragEnter(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) override {
    // A null data object yields E_UNEXPECTED, which is negative, so the routing keeps the target
    // held but not entered.
    if (data_ == nullptr) return E_UNEXPECTED;
    // The in and out effect goes through a DWORD copy, because the shell writes through a DWORD
    // pointer while the routing passes a uint32_t reference.
    DWORD chosen = effect;
    const HRESULT result = target_->DragEnter(data_, keys, POINTL{x, y}, &chosen);
    effect = chosen;
    return result;
  }
  std::int32_t dragOver(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) override {
    DWORD chosen = effect;
    const HRESULT result = target_->DragOver(keys, POINTL{x, y}, &chosen);
    effect = chosen;
    return result;
  }
  std::int32_t dragLeave() override { return target_->DragLeave(); }
  std::int32_t drop(std::uint32_t keys, std::int32_t x, std::int32_t y, std::uint32_t& effect) override {
    if (data_ == nullptr) return E_UNEXPECTED;
    DWORD chosen = effect;
    const HRESULT result = target_->Drop(data_, keys, POINTL{x, y}, &chosen);
    effect = chosen;
    return result;
  }
  // The routing's letGo is the only caller, and it drops its pointer right after, so the deleted
  // object is never used again.
  void release() override { delete this; }

 private:
  IDropTarget* target_;
  IDataObject* data_;
};

// The drag out of the catalog: left or right button, Esc cancels.
class DropSource : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
      *object = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  // It lives on the stack of the drag.
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&references_)); }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    // The drag goes on while either mouse button is down and drops when both are released.
    if ((keys & (MK_LBUTTON | MK_RBUTTON)) != 0) return S_OK;
    return DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  LONG references_ = 1;
};

}  // namespace

vistelo::FolderDropTarget* ShellFolderTargets::targetFor(const std::wstring& folder) {
  IDropTarget* target = nullptr;
  if (!shellObjectFor({folder}, IID_IDropTarget, reinterpret_cast<void**>(&target)) || target == nullptr)
    return nullptr;
  // data is null when DragEnter got none; the new target then refuses dragEnter and drop.
  return new ShellFolderTarget(target, data);
}

DropTarget::DropTarget() = default;

DropTarget::~DropTarget() { letGoOfData(); }

void DropTarget::letGoOfData() {
  // Called on a new DragEnter, on DragLeave, on Drop and on destruction, so at most one reference
  // to a data object is held.
  if (targets_.data != nullptr) targets_.data->Release();
  targets_.data = nullptr;
}

HRESULT STDMETHODCALLTYPE DropTarget::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE DropTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG STDMETHODCALLTYPE DropTarget::Release() { return static_cast<ULONG>(InterlockedDecrement(&references_)); }

HRESULT STDMETHODCALLTYPE DropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  letGoOfData();
  targets_.data = data;
  if (data != nullptr) data->AddRef();
  // A null effect pointer is treated as no effects offered, and nothing is written back through
  // it.
  std::uint32_t chosen = effect != nullptr ? *effect : 0;
  const HRESULT result = routing_.dragEnter(chosen);
  if (effect != nullptr) *effect = chosen;
  return result;
}

HRESULT STDMETHODCALLTYPE DropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
  // folderText_ is refilled on each movement; an empty result makes the routing leave any held
  // target.
  folderAtPoint(point.x, point.y, folderText_);
  std::uint32_t chosen = effect != nullptr ? *effect : 0;
  const HRESULT result = routing_.dragOver(folderText_, keys, point.x, point.y, chosen);
  if (effect != nullptr) *effect = chosen;
  return result;
}

HRESULT STDMETHODCALLTYPE DropTarget::DragLeave() {
  const HRESULT result = routing_.dragLeave();
  letGoOfData();
  return result;
}

// The data object passed in is not used; each target already holds the one from DragEnter. The
// data reference is released only after the routing has dropped and released the target.
HRESULT STDMETHODCALLTYPE DropTarget::Drop(IDataObject*, DWORD keys, POINTL point, DWORD* effect) {
  std::uint32_t chosen = effect != nullptr ? *effect : 0;
  const HRESULT result = routing_.drop(keys, point.x, point.y, chosen);
  if (effect != nullptr) *effect = chosen;
  letGoOfData();
  return result;
}

void dragFilesOut(const std::vector<std::wstring>& paths) {
  // An empty path list, or one the shell gives no data object for, starts no drag.
  if (paths.empty()) return;
  IDataObject* data = nullptr;
  if (!shellObjectFor(paths, IID_IDataObject, reinterpret_cast<void**>(&data)) || data == nullptr) return;
  DropSource source;
  DWORD effect = DROPEFFECT_NONE;
  // DoDragDrop returns only when the drag has ended, so the stack DropSource outlives every call
  // made on it.
  DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
  data->Release();
}
