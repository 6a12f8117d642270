#pragma once
// The base of every savable record: `path` unset and `cryption` false until VoFile::Open
// fills them. A record lists its saved public fields in RecordTraits (foundation/RecordFields.h).

#include <string>
#include <utility>

#include "persistence/IVoSerializable.h"

class VoSerializable : public IVoSerializable {
 public:
  VoSerializable() = default;

  std::string path() const override { return path_; }
  void path(std::string value) override { path_ = std::move(value); }
  bool cryption() const override { return cryption_; }
  void cryption(bool value) override { cryption_ = value; }

 private:
  std::string path_;
  bool cryption_ = false;
};
