#include "app/SaveTool.h"

#include <nlohmann/json.hpp>

#include "engine/app/AtomicFile.h"
#include "foundation/RecordFields.h"
#include "match/GameConfig.h"
#include "persistence/Cryptography.h"
#include "persistence/GameData.h"
#include "persistence/GameDataRules.h"
#include "persistence/NrbfString.h"
#include "persistence/VoDevice.h"
#include "persistence/VoFile.h"

namespace app {
namespace {

std::string DefaultSaveFile() {
  return VoDevice::filePath<GameData>();
}

// Reads a file for the tool; false with one line on `err` when it cannot.
bool ReadForTool(const std::string& path, std::string& bytes, std::ostream& err) {
  std::string error;
  switch (engine::AtomicFile::Read(path, bytes, vofile_detail::kMaxFileBytes, error)) {
    case engine::AtomicFile::ReadStatus::Ok:
      return true;
    case engine::AtomicFile::ReadStatus::TooLarge:
      err << "nockout: " << path << " is damaged: too large\n";
      return false;
    case engine::AtomicFile::ReadStatus::Missing:
      err << "nockout: no file at " << path << "\n";
      return false;
    case engine::AtomicFile::ReadStatus::Failed:
      break;
  }
  err << "nockout: cannot read " << path << ": " << error << "\n";
  return false;
}

}  // namespace

int ShowSave(const std::optional<std::string>& file, std::ostream& out, std::ostream& err) {
  const std::string path = file.value_or(DefaultSaveFile());
  std::string bytes;
  if (!ReadForTool(path, bytes, err)) return 1;
  // The game's own checks, so what this shows is what the game would load.
  GameData record;
  std::string text;
  try {
    VoFile::ReadFileBytes(bytes, record, &text);
  } catch (const NrbfError& e) {
    err << "nockout: " << path << " is damaged: " << e.what() << "\n";
    return 1;
  } catch (const CryptographyError& e) {
    err << "nockout: " << path << " is damaged: " << e.what() << "\n";
    return 1;
  } catch (const nlohmann::json::exception&) {
    // Wrong cipher settings look the same as damage from here.
    err << "nockout: " << path
        << " is damaged: its text is not a JSON record (or it was written under other cipher "
           "settings)\n";
    return 1;
  } catch (const RecordError& e) {
    err << "nockout: " << path << " is damaged: the game would not load it: " << e.what() << "\n";
    return 1;
  }
  out << text << "\n";
  return 0;
}

int ImportSave(const std::string& jsonFile, const std::optional<std::string>& file,
               std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadForTool(jsonFile, text, err)) return 1;
  GameData record;
  try {
    RecordFromJson(nlohmann::json::parse(text), record);
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for any field (1e999) stops the parse itself.
    err << "nockout: " << jsonFile << " is not a GameData record: " << e.what() << "\n";
    return 1;
  } catch (const nlohmann::json::exception& e) {
    err << "nockout: " << jsonFile << " is not JSON: " << e.what() << "\n";
    return 1;
  } catch (const RecordError& e) {
    err << "nockout: " << jsonFile << " is not a GameData record: " << e.what() << "\n";
    return 1;
  }
  // A record the game could never have written is refused, not shown half-broken later.
  if (std::optional<std::string> broken = BrokenRecordRule(record, GameConfig::instance())) {
    err << "nockout: " << jsonFile << " breaks the record's rules: " << *broken << "\n";
    return 1;
  }
  const std::string path = file.value_or(DefaultSaveFile());
  record.path(path);
  std::string error;
  if (!VoFile::Save(record, error)) {
    err << "nockout: cannot write " << path << ": " << error << "\n";
    return 1;
  }
  out << "Wrote " << path << "\n";
  return 0;
}

}  // namespace app
