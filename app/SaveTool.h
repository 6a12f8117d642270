#pragma once
// The save tool for players and support: prints the JSON inside a save file, or writes a save
// file from a JSON record through the game's own writer. Each returns the exit status and
// reports a failure as one line on `err`.

#include <optional>
#include <ostream>
#include <string>

namespace app {

// `file`: the save file; default the progress record's file in the data folder. Show only
// reads: it creates nothing, not even the data folder.
int ShowSave(const std::optional<std::string>& file, std::ostream& out, std::ostream& err);
// Replaces only a missing file or a readable save file, unless `force`; the file replaced is
// kept as its backup.
int ImportSave(const std::string& jsonFile, const std::optional<std::string>& file,
               std::ostream& out, std::ostream& err, bool force = false);

}  // namespace app
