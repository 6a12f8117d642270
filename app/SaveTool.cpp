#include "app/SaveTool.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "foundation/RecordFields.h"
#include "match/GameConfig.h"
#include "persistence/Cryptography.h"
#include "persistence/DataFolderLock.h"
#include "persistence/GameData.h"
#include "persistence/GameDataRules.h"
#include "persistence/NrbfString.h"
#include "persistence/VoDevice.h"
#include "persistence/VoFile.h"

namespace app {
namespace {

std::string LimitText() {
  return std::to_string(vofile_detail::kMaxFileBytes >> 20) + " MiB";
}

// The progress record's file in the data folder. Only a tool that writes may create the
// folder; one that reads leaves no trace.
std::string DefaultSaveFile(bool createFolder) {
  const std::filesystem::path folder = createFolder
                                           ? engine::Application::persistentDataPath()
                                           : engine::Application::LocatePersistentDataPath();
  return (folder / VoFile::FileNameOf<GameData>("")).string();
}

// Reads a file for the tool; false with one line on `err` when it cannot. `what` names what
// the file should be, for the line about one that is too large.
bool ReadForTool(const std::string& path, const char* what, std::string& bytes, std::ostream& err) {
  std::string error;
  switch (engine::AtomicFile::Read(path, bytes, vofile_detail::kMaxFileBytes, error)) {
    case engine::AtomicFile::ReadStatus::Ok:
      return true;
    case engine::AtomicFile::ReadStatus::TooLarge:
      err << "nockout: " << path << " is too large for " << what << " (the limit is " << LimitText()
          << ")\n";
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

// Why the bytes are not a save file the game would load, or nothing when they are one; the
// record and its JSON text on `record` and `text`.
std::optional<std::string> SaveProblem(std::string_view bytes, GameData& record,
                                       std::string* text) {
  // The game's own checks, so what passes here is what the game would load.
  try {
    VoFile::ReadFileBytes(bytes, record, text);
  } catch (const NrbfError& e) {
    return e.what();
  } catch (const CryptographyError& e) {
    return e.what();
  } catch (const nlohmann::json::exception&) {
    // Wrong cipher settings look the same as damage from here.
    return "its text is not a JSON record (or it was written under other cipher settings)";
  } catch (const RecordError& e) {
    return std::string("the game would not load it: ") + e.what();
  }
  return std::nullopt;
}

// Whether `path` is in the data folder, where a running game may save over it.
bool InDataFolder(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return std::filesystem::equivalent(folder.empty() ? "." : folder,
                                     engine::Application::persistentDataPath(), ec);
}

}  // namespace

int ShowSave(const std::optional<std::string>& file, std::ostream& out, std::ostream& err) {
  const std::string path = file ? *file : DefaultSaveFile(/*createFolder=*/false);
  std::string bytes;
  if (!ReadForTool(path, "a save file", bytes, err)) return 1;
  GameData record;
  std::string text;
  if (std::optional<std::string> problem = SaveProblem(bytes, record, &text)) {
    err << "nockout: " << path << " is damaged: " << *problem << "\n";
    return 1;
  }
  out << text << "\n";
  return 0;
}

int ImportSave(const std::string& jsonFile, const std::optional<std::string>& file,
               std::ostream& out, std::ostream& err, bool force) {
  std::string text;
  if (!ReadForTool(jsonFile, "a save record", text, err)) return 1;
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
  const std::string path = file ? *file : DefaultSaveFile(/*createFolder=*/true);

  // A game running on the folder would save over the import when it quits.
  std::optional<DataFolderLock> lock;
  if (InDataFolder(path)) {
    lock.emplace(engine::Application::persistentDataPath());
    if (lock->state() == DataFolderLock::State::HeldElsewhere) {
      err << "nockout: a running game holds " << engine::Application::persistentDataPath().string()
          << "; quit it first, or it saves over the import\n";
      return 1;
    }
  }

  // What the path names now (through any link) is replaced only when it is a save already:
  // a link to some other file, or a file of another kind, is not the tool's to overwrite.
  std::string existing;
  std::string error;
  int systemError = 0;
  std::optional<std::string> notASave;
  switch (
      engine::AtomicFile::Read(path, existing, vofile_detail::kMaxFileBytes, error, &systemError)) {
    case engine::AtomicFile::ReadStatus::Missing:
      break;
    case engine::AtomicFile::ReadStatus::Ok: {
      GameData current;
      notASave = SaveProblem(existing, current, nullptr);
      break;
    }
    case engine::AtomicFile::ReadStatus::TooLarge:
      notASave = "it is larger than any save file";
      break;
    case engine::AtomicFile::ReadStatus::Failed:
      // A folder or a device is refused by the write itself, --force or not.
      if (systemError != 0) notASave = error;
      break;
  }
  if (notASave && !force) {
    err << "nockout: " << path << " is there and is not a readable save file (" << *notASave
        << "); give --force to replace it\n";
    return 1;
  }

  record.path(path);
  if (!VoFile::Save(record, error)) {
    err << "nockout: cannot write " << path << ": " << error << "\n";
    return 1;
  }
  out << "Wrote " << path << "\n";
  return 0;
}

}  // namespace app
