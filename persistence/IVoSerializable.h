#pragma once
// What a savable record carries besides its own saved fields: the full path of its file, and
// whether it was opened through the save-file layer. Neither is saved.

#include <string>

class IVoSerializable {
 public:
  virtual ~IVoSerializable() = default;
  virtual std::string path() const = 0;
  virtual void path(std::string value) = 0;
  virtual bool cryption() const = 0;
  virtual void cryption(bool value) = 0;

 protected:
  IVoSerializable() = default;
  IVoSerializable(const IVoSerializable&) = default;
  IVoSerializable& operator=(const IVoSerializable&) = default;
};
