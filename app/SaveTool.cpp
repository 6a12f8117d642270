#include "app/SaveTool.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "foundation/RecordFields.h"
#include "persistence/GameData.h"
#include "persistence/SafeFile.h"
#include "persistence/SaveCodec.h"
#include "persistence/VoDevice.h"
#include "persistence/VoFile.h"

namespace app {
namespace {

std::string DefaultSaveFile() {
  return VoDevice::filePath<GameData>();
}

// Reads a file for the tool; false with one line on `err` when it cannot.
bool ReadForTool(const std::string& path, std::string& bytes, std::ostream& err) {
  switch (safefile::ReadAll(path, bytes)) {
    case safefile::ReadStatus::Ok:
      return true;
    case safefile::ReadStatus::TooLarge:
      err << "nockout: " << path << " is damaged: too large\n";
      return false;
    case safefile::ReadStatus::CannotOpen:
      break;
  }
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    err << "nockout: no file at " << path << "\n";
  else
    err << "nockout: cannot read " << path << "\n";
  return false;
}

}  // namespace

int ShowSave(const std::optional<std::string>& file, std::ostream& out, std::ostream& err) {
  const std::string path = file.value_or(DefaultSaveFile());
  std::string bytes;
  if (!ReadForTool(path, bytes, err)) return 1;
  std::string text;
  try {
    text = savecodec::Decode(bytes);
  } catch (const std::exception& e) {
    err << "nockout: " << path << " is damaged: " << e.what() << "\n";
    return 1;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    // Wrong cipher settings look the same as damage from here.
    err << "nockout: " << path
        << " is damaged: its text is not a JSON record (or it was written under other cipher "
           "settings)\n";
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
  } catch (const nlohmann::json::parse_error& e) {
    err << "nockout: " << jsonFile << " is not JSON: " << e.what() << "\n";
    return 1;
  } catch (const RecordError& e) {
    err << "nockout: " << jsonFile << " is not a GameData record: " << e.what() << "\n";
    return 1;
  }
  const std::string path = file.value_or(DefaultSaveFile());
  record.path(path);
  if (!VoFile::Save(record)) {
    err << "nockout: cannot write " << path << "\n";
    return 1;
  }
  out << "Wrote " << path << "\n";
  return 0;
}

}  // namespace app
