#pragma once
// Find, Find Next, Filter and Exclude on the exhibit, with their messages. The caller
// pauses the slideshow around them and shows the current entry when they return true.
#include "config/settings.h"
#include "exhibit/exhibit_list.h"
#include "exhibit/find_record.h"

struct FindParts {
  vistelo::Exhibit& exhibit;
  vistelo::FindRecord& findRecord;  // the last search, kept for the whole run
  const vistelo::Settings& settings;  // what the list is built with, kept with a narrowed one
};

class FindHost {
 public:
  // The find/filter dialog on the find record: the action chosen.
  virtual int askFind() = 0;

 protected:
  ~FindHost() = default;
};

// Find (and Filter, Exclude): true when another entry became current or the list was
// narrowed.
bool runFindDialog(FindParts parts, FindHost& host);
// Find Next (or the first match from the current entry): true when another entry
// became current.
bool findFromCurrent(FindParts parts, FindHost& host, bool next);
