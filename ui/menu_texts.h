#pragma once
// The language tables' texts written into a freshly loaded popup menu before it is
// shown. While the tables hold no menu texts (nothing captured or translated yet) the
// menu keeps the texts of the resource.
#include <windows.h>

// The main popup menu: items by command, submenu names by position, the names of the
// second-level submenus by position inside their parent.
void applyMenuTexts(HMENU popup);
// The catalog popup menu: items by command, submenu names by position.
void applyCatalogMenuTexts(HMENU popup);
