// The share action on the desktop stand-in and on a bridge that records what it is asked.

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/android/AndroidBridge.h"
#include "monetization/VoNative.h"

using namespace testing_support;
using namespace engine::android;

namespace {

using Share = TestWorld;

// No bridge is set in this test, so Share takes its desktop path and can be observed through the
// log alone.
TEST_F(Share, OnTheDesktopItLogsOneLineAndReturns) {
  VoNative::Share("Come and play", "Nockout");
  auto lines = log_.lines();
  ASSERT_EQ(lines.size(), 1u);
  // Starting rfind at 0 lets it match at index 0 only, which makes this a prefix test.
  EXPECT_EQ(lines[0].text.rfind("Dummy share called.", 0), 0u);
  EXPECT_NE(lines[0].text.find("not available"), std::string::npos);
}

// Each override appends one line to calls and hands back a simple value, so the order and the
// arguments of what Share asks for can be compared as one list.
class RecordingBridge : public AndroidBridge {
 public:
  std::vector<std::string> calls;
  JavaObjectRef NewObject(const std::string& className, const JavaArgs&) override {
    calls.push_back("new " + className);
    return std::make_shared<JavaObject>(JavaObject{className, ++ids});
  }
  JavaValue GetStatic(const std::string& className, const std::string& field) override {
    calls.push_back(className + "." + field);
    // The field's name serves as its value, so ACTION_SEND turns up again as the argument of
    // setAction.
    return field;
  }
  JavaValue CallStatic(const std::string& className, const std::string& method,
                       const JavaArgs& args) override {
    // Records just the second argument, which is the chooser's title; at() throws if fewer than
    // two arguments arrive.
    calls.push_back(className + "." + method + "(" + Text(args.at(1)) + ")");
    return std::make_shared<JavaObject>(JavaObject{className, ++ids});
  }
  JavaValue Call(const JavaObjectRef& target, const std::string& method,
                 const JavaArgs& args) override {
    std::string line = target->className + "." + method + "(";
    // The semicolon after each argument keeps even an empty string visible in the line.
    for (const auto& a : args) line += Text(a) + ";";
    calls.push_back(line + ")");
    return {};
  }
  JavaObjectRef CurrentActivity() override {
    calls.push_back("activity");
    return std::make_shared<JavaObject>(JavaObject{"Activity", ++ids});
  }
  // Objects print as their class name without the id, so expectations don't depend on how many
  // were created before. A held reference must not be null, since it is dereferenced.
  static std::string Text(const JavaValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* o = std::get_if<JavaObjectRef>(&v)) return "<" + (*o)->className + ">";
    return "?";
  }
  std::uint64_t ids = 0;
};

TEST_F(Share, BuildsAnIntentAndStartsTheChooserEvenWithAnEmptyTitle) {
  RecordingBridge bridge;
  AndroidBridge::Set(&bridge);
  VoNative::Share("Come and play", "");
  // Taken back before the checks, because the bridge is a local and the registered pointer must
  // not outlive it.
  AndroidBridge::Set(nullptr);
  const std::string intent = "android.content.Intent";
  EXPECT_EQ(bridge.calls, (std::vector<std::string>{
                              "new " + intent,
                              intent + ".ACTION_SEND",
                              intent + ".setAction(ACTION_SEND;)",
                              intent + ".setType(text/plain;)",
                              intent + ".EXTRA_TEXT",
                              intent + ".putExtra(EXTRA_TEXT;Come and play;)",
                              "activity",
                              intent + ".createChooser()",
                              "Activity.startActivity(<" + intent + ">;)",
                          }));
  EXPECT_EQ(log_.lines().size(), 0u);
}

}  // namespace
