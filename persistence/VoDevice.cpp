#include "persistence/VoDevice.h"

#include <filesystem>
#include <stdexcept>

#include "engine/app/Application.h"
#include "foundation/RecordFields.h"

std::string VoDevice::filePath(const std::string& fileName) {
  return (std::filesystem::path(path(settings().fileDirectory)) / fileName).string();
}

std::string VoDevice::path(const std::string& /*directory*/) {
  return engine::Application::persistentDataPath().string();
}

const VoDevice& VoDevice::settings() {
  static const VoDevice defaults;
  const VoDevice* asset = instance();
  return asset ? *asset : defaults;
}

void from_json(const nlohmann::json& j, VoDevice& device) {
  if (!j.is_object()) throw RecordError("", "must hold a JSON object");
  if (auto it = j.find("fileDirectory"); it != j.end())
    record_detail::Read(*it, device.fileDirectory, "fileDirectory", RecordReading::Strict);
  if (auto it = j.find("fileType"); it != j.end())
    record_detail::Read(*it, device.fileType, "fileType", RecordReading::Strict);
}
