/*
 * Builds a send intent through the Java bridge and has the current activity start a chooser for
 * it; a standard exception at any step ends in the log instead of reaching the caller.
 */
#include "monetization/VoNative.h"

#include <exception>

#include "engine/android/AndroidBridge.h"
#include "engine/core/Log.h"

void VoNative::Share(const std::string& shareText, const std::string& shareSubject) {
  using namespace engine::android;
  const std::string intentClass = "android.content.Intent";
  try {
    AndroidBridge& bridge = AndroidBridge::Current();
    JavaObjectRef intent = bridge.NewObject(intentClass, {});
    bridge.Call(intent, "setAction", {bridge.GetStatic(intentClass, "ACTION_SEND")});
    bridge.Call(intent, "setType", {std::string("text/plain")});
    bridge.Call(intent, "putExtra", {bridge.GetStatic(intentClass, "EXTRA_TEXT"), shareText});
    JavaObjectRef activity = bridge.CurrentActivity();
    // The second argument is the chooser's title, so shareSubject heads the sheet and is not part
    // of what is sent.
    JavaValue chooser = bridge.CallStatic(intentClass, "createChooser", {intent, shareSubject});
    bridge.Call(activity, "startActivity", {chooser});
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("Dummy share called.") + e.what());
  }
}
