#pragma once
// Finding in the exhibit by a plain piece of text, and narrowing the list to the
// entries that match (Filter) or to those that do not (Exclude).

#include <cstdint>
#include <string>

#include "exhibit/exhibit_list.h"
#include "exhibit/find_record.h"

namespace vistelo {

// Whether the search text occurs in the path, or with `filenameOnly` in the file name
// cut before its last dot. No wildcards, no anchoring; without `matchCase` both sides
// are folded to lower case first. An empty search text matches nothing.
bool matchesFind(const FindRecord& record, const std::wstring& path);

// The first matching entry from `start` to the end of the list, then from the first
// entry up to `start`: so an entry at `start` that matches is found first, and the
// others are tried before coming back to it. Exhibit::kNotFound when nothing matches.
std::int32_t findMatch(const Exhibit& exhibit, const FindRecord& record, std::uint32_t start);

// Replaces the list with its matching entries (keep) or its other entries (drop), in
// the same order. The unnarrowed list is saved first, unless a list is saved already:
// narrowing twice still brings back the first list. The entry on screen stays current
// when it is kept; otherwise the first entry is.
void narrowExhibit(Exhibit& exhibit, const FindRecord& record, bool keepMatches, const ExhibitView& view);

}  // namespace vistelo
