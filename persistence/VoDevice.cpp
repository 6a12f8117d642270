/*
 * Builds save-file paths from the persistent data folder and supplies the layer's settings, taken
 * from the authored asset or from built-in defaults. The JSON reader overwrites just the members
 * that are present.
 */
#include "persistence/VoDevice.h"

#include <filesystem>
#include <stdexcept>

#include "engine/app/Application.h"

std::string VoDevice::filePath(const std::string& fileName) {
  return (std::filesystem::path(path(settings().fileDirectory)) / fileName).string();
}

std::string VoDevice::path(const std::string& /*directory*/) {
  return engine::Application::persistentDataPath().string();
}

const VoDevice& VoDevice::settings() {
  static const VoDevice defaults;
  // The asset is looked up on each call, so one that appears later replaces the defaults from then
  // on.
  const VoDevice* asset = instance();
  return asset ? *asset : defaults;
}

void from_json(const nlohmann::json& j, VoDevice& device) {
  if (!j.is_object()) throw std::runtime_error("VoDevice must be an object");
  auto text = [&](const char* name, std::string& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_string())
      throw std::runtime_error(std::string("VoDevice.") + name + " must be a string");
    field = it->get<std::string>();
  };
  text("fileDirectory", device.fileDirectory);
  text("fileType", device.fileType);
}
