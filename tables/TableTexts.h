#pragma once
// What makes a table text acceptable wherever it comes from (shipped, cached or downloaded):
// one rule for table names, which also name cache files, and one validation that builds the
// table the way loading does.
#include <functional>
#include <optional>
#include <string>

namespace TableTexts {

// Letters, digits and "_", at most 64 of them: a name that can never point elsewhere as
// a file name.
bool IsTableName(const std::string& name);

// Why `text` is not a valid table `name` ("TplLanguage", "TplMap", "JigsawUnit",
// "TplSundry" or "TableVersionInfo"), or nothing when it is one.
std::optional<std::string> Fault(const std::string& name, const std::string& text);

// The first fault of a whole table set, each table read through `textOf` (nothing: the
// table is missing), checked as the game's loader checks it; nothing when the set loads.
std::optional<std::string> SetFault(
    const std::function<std::optional<std::string>(const std::string&)>& textOf);

}  // namespace TableTexts
