#pragma once
// OLE drag and drop for the catalog. The drop target hands every movement over the
// thumbnails to the shell's drop target of the folder under the cursor, so the shell
// copies, moves or links the files there with its own effects and menus. The drop
// source lets the selected files be dragged out as the shell's own data object.

#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "catalog/drop_routing.h"

// The shell's drop targets of folders, for the routing.
class ShellFolderTargets : public vistelo::FolderDropTargets {
 public:
  vistelo::FolderDropTarget* targetFor(const std::wstring& folder) override;
  // The data object of the drag now over the window; held with a reference.
  IDataObject* data = nullptr;
};

// The drop-target half of the catalog window. It lives and dies with the window: its
// reference count is kept for the system's sake, but Release never deletes it.
class DropTarget : public IDropTarget {
 public:
  DropTarget();
  virtual ~DropTarget();
  DropTarget(const DropTarget&) = delete;
  DropTarget& operator=(const DropTarget&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

  // The folder a drop at the screen point (x, y) goes to; empty for none.
  virtual void folderAtPoint(LONG x, LONG y, std::wstring& folder) = 0;

 private:
  void letGoOfData();

  LONG references_ = 1;
  ShellFolderTargets targets_;
  vistelo::DropRouting routing_{targets_};
  std::wstring folderText_;
};

// Drags `paths` out as the shell's data object, with copy, move and link allowed;
// returns when the drag has ended. Nothing happens when the shell has no data object
// for them.
void dragFilesOut(const std::vector<std::wstring>& paths);
