// The catalog's list view and its image list: the list view never destroys the image
// list, so the catalog's own destroy is the only one.
#include "catalog/thumbnail_list.h"

#include <gtest/gtest.h>
#include <commoncontrols.h>

namespace {

// The image list as the interface it is, with a reference of its own; asked of the
// control library by name, which not every import library lists.
IImageList* interfaceOf(HIMAGELIST list) {
  using QueryInterface = HRESULT(WINAPI*)(HIMAGELIST, REFIID, void**);
  const auto query = reinterpret_cast<QueryInterface>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"comctl32"), "HIMAGELIST_QueryInterface")));
  void* found = nullptr;
  if (query == nullptr || FAILED(query(list, __uuidof(IImageList), &found))) return nullptr;
  return static_cast<IImageList*>(found);
}

// The image list's reference count as it stands (taken and given back).
ULONG referencesOf(IImageList* list) {
  list->AddRef();
  return list->Release();
}

TEST(ThumbnailList, TheImageListOutlivesTheListViewAndIsDestroyedOnce) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&controls));
  HWND parent = CreateWindowExW(0, L"STATIC", L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  HIMAGELIST imageList = nullptr;
  HWND list = createThumbnailList(parent, RECT{0, 0, 280, 150}, 100, imageList);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(imageList, nullptr);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)), imageList);
  int width = 0;
  int height = 0;
  ASSERT_TRUE(ImageList_GetIconSize(imageList, &width, &height));
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 100);

  // A reference of the test's own keeps the list alive whatever happens, so that its
  // count can be read: the creator's one, and this one.
  IImageList* held = interfaceOf(imageList);
  ASSERT_NE(held, nullptr);
  const ULONG before = referencesOf(held);
  ASSERT_EQ(before, 2u);
  DestroyWindow(list);
  ASSERT_EQ(referencesOf(held), before) << "the list view destroyed the image list it was lent";
  EXPECT_TRUE(ImageList_Destroy(imageList));
  EXPECT_EQ(held->Release(), 0u);
  DestroyWindow(parent);
}

}  // namespace
