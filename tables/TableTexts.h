#pragma once
// What makes a table text acceptable wherever it comes from (shipped, cached or downloaded):
// one rule for table names, which also name cache files, and one validation that builds the
// table the way loading does.
#include <optional>
#include <string>

namespace TableTexts {

// Letters, digits and "_", at most 64 of them: a name that can never point elsewhere as
// a file name.
bool IsTableName(const std::string& name);

// Why `text` is not a valid table `name` ("TplLanguage", "TplMap", "JigsawUnit",
// "TplSundry" or "TableVersionInfo"), or nothing when it is one.
std::optional<std::string> Fault(const std::string& name, const std::string& text);

}  // namespace TableTexts
