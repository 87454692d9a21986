#pragma once
// The menu texts, taken from the menu resources, and the language file that translates
// them and the program's messages.
#include <string>

// Fills the process-wide string tables: the menus' English texts, then the translations
// `languagePath` gives (none when it is empty or cannot be read).
void captureMenuTextsAndReadLanguage(const std::wstring& languagePath);
