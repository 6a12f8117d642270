#pragma once
// The bridge to Android's Java classes: build objects by class name, read static fields,
// call instance and static methods, and reach the current activity. On Android a JNI-backed
// bridge is installed; everywhere else the desktop stand-in fails every call with an
// AndroidError that says so.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine::android {

class AndroidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object living on the Java side; what it holds is the bridge's business.
struct JavaObject {
  std::string className;
  std::uint64_t id = 0;
};
using JavaObjectRef = std::shared_ptr<const JavaObject>;

using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::string, JavaObjectRef>;
using JavaArgs = std::vector<JavaValue>;

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual JavaObjectRef NewObject(const std::string& className, const JavaArgs& args) = 0;
  virtual JavaValue GetStatic(const std::string& className, const std::string& field) = 0;
  virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                               const JavaArgs& args) = 0;
  virtual JavaValue Call(const JavaObjectRef& target, const std::string& method,
                         const JavaArgs& args) = 0;
  // The activity the engine's player runs in.
  virtual JavaObjectRef CurrentActivity() = 0;

  // The bridge in use: what Set installed, else the desktop stand-in.
  static AndroidBridge& Current();
  static void Set(AndroidBridge* bridge);  // not owned; nullptr restores the stand-in
};

// Fails every call: there are no Android classes on this platform.
class DesktopAndroidBridge final : public AndroidBridge {
 public:
  JavaObjectRef NewObject(const std::string& className, const JavaArgs& args) override;
  JavaValue GetStatic(const std::string& className, const std::string& field) override;
  JavaValue CallStatic(const std::string& className, const std::string& method,
                       const JavaArgs& args) override;
  JavaValue Call(const JavaObjectRef& target, const std::string& method,
                 const JavaArgs& args) override;
  JavaObjectRef CurrentActivity() override;
};

}  // namespace engine::android
