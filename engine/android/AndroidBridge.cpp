/*
 * Holds the pointer to the bridge in use and implements the fallback, whose methods each put what
 * was asked for into words and pass that to Unavailable, which throws.
 */
#include "engine/android/AndroidBridge.h"

namespace engine::android {

namespace {

AndroidBridge* g_bridge = nullptr;

// Marked noreturn so that the methods below, which promise a value, can end with this call and no
// return statement.
[[noreturn]] void Unavailable(const std::string& what) {
  throw AndroidError("Android classes are not available on this platform (" + what + ")");
}

}  // namespace

AndroidBridge& AndroidBridge::Current() {
  static DesktopAndroidBridge desktop;
  return g_bridge ? *g_bridge : desktop;
}

// Only the pointer is kept, so the bridge must stay alive until another Set replaces it.
void AndroidBridge::Set(AndroidBridge* bridge) {
  g_bridge = bridge;
}

JavaObjectRef DesktopAndroidBridge::NewObject(const std::string& className, const JavaArgs&) {
  Unavailable("new " + className);
}

JavaValue DesktopAndroidBridge::GetStatic(const std::string& className, const std::string& field) {
  Unavailable(className + "." + field);
}

JavaValue DesktopAndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                           const JavaArgs&) {
  Unavailable(className + "." + method + "()");
}

JavaValue DesktopAndroidBridge::Call(const JavaObjectRef& target, const std::string& method,
                                     const JavaArgs&) {
  // A null target still gets a readable message, such as "null.finish()".
  Unavailable((target ? target->className : std::string("null")) + "." + method + "()");
}

JavaObjectRef DesktopAndroidBridge::CurrentActivity() {
  Unavailable("current activity");
}

}  // namespace engine::android
