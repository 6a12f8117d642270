// Assets by class name: found, missing, malformed, of the wrong shape.

#include <fstream>
#include <functional>
#include <stdexcept>
#include <utility>

#include "FifoGuard.h"
#include "TestWorld.h"
#include "engine/app/Resources.h"

using namespace testing_support;

namespace {

struct Sample {
  int count = 0;
  std::string label;
};
// The json library finds this by the argument's namespace, so it has to stay beside Sample. A
// missing count throws, while a missing label just gives an empty string.
void from_json(const nlohmann::json& j, Sample& s) {
  s.count = j.at("count").get<int>();
  s.label = j.value("label", "");
}

class Assets : public TestWorld {
 protected:
  // Points the loader at a folder of this test's own; an asset called Name is then looked up as
  // resources/Name.json in it.
  void SetUp() override {
    TestWorld::SetUp();
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is written out and closed before the next statement
    // loads it.
    std::ofstream(dir_.path() / "resources" / (name + ".json")) << text;
  }
  TempDir dir_;
};

TEST_F(Assets, LoadsByName) {
  Write("Sample", R"({"count": 3, "label": "x"})");
  auto sample = engine::Resources::Load<Sample>("Sample");
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->count, 3);
  EXPECT_EQ(sample->label, "x");
}

TEST_F(Assets, MissingNamesThePath) {
  EXPECT_EQ(engine::Resources::Load<Sample>("Nothing"), nullptr);
  EXPECT_TRUE(
      log_.Contains("Asset not found: " + (dir_.path() / "resources/Nothing.json").string()));
}

TEST_F(Assets, MalformedNamesTheLineAndColumn) {
  Write("Sample", "{\n  \"count\": 3,\n  \"label\": oops\n}");
  EXPECT_EQ(engine::Resources::Load<Sample>("Sample"), nullptr);
  EXPECT_TRUE(log_.Contains("Sample.json at line 3, column 12"));
}

// A file that is there but cannot be read says why, not that it is missing.
TEST_F(Assets, AnUnreadableFileSaysWhy) {
  struct Case {
    const char* name;
    // Leaves at the given path whatever makes the load fail.
    std::function<void(const std::filesystem::path&)> spoil;
    const char* problem;
  };
  // The blank file counts as empty although it holds four bytes. The truncated one is ten
  // characters long, so the parser meets its end at column 11.
  const Case cases[] = {
      {"Folder", [](const auto& p) { std::filesystem::create_directories(p); },
       "is a folder, not a file"},
      {"Empty", [](const auto& p) { std::ofstream{p}; }, "is empty"},
      {"Blank", [](const auto& p) { std::ofstream{p} << " \n\t\n"; }, "is empty"},
      {"Truncated", [](const auto& p) { std::ofstream{p} << R"({"count": )"; },
       "malformed JSON at line 1, column 11: "},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = dir_.path() / "resources" / (std::string(c.name) + ".json");
    c.spoil(path);
    engine::AssetError error;
    EXPECT_EQ(engine::Resources::TryLoad<Sample>(c.name, error), nullptr);
    // A search from position 0 matches only at the start, since the parser's own words follow the
    // column in the truncated case.
    EXPECT_EQ(error.problem.rfind(c.problem, 0), 0u) << c.name << ": " << error.problem;
    EXPECT_EQ(error.Describe(), path.string() + ": " + error.problem);
    EXPECT_FALSE(error.notFound);
  }
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);  // TryLoad leaves the saying to its caller
  EXPECT_EQ(engine::Resources::Load<Sample>("Folder"), nullptr);
  EXPECT_TRUE(log_.Contains("Cannot read asset " +
                            (dir_.path() / "resources" / "Folder.json").string() +
                            ": is a folder, not a file"));
}

TEST_F(Assets, AFileWithoutReadPermissionSaysSo) {
  Write("Sample", R"({"count": 1})");
  const auto path = dir_.path() / "resources" / "Sample.json";
  // Replaces the permissions, so the owner may write but no longer read.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write);
  // Root reads files whatever their permission bits say, so there the test would prove nothing.
  if (std::ifstream(path).is_open()) GTEST_SKIP() << "the file stays readable (running as root)";
  engine::AssetError error;
  EXPECT_EQ(engine::Resources::TryLoad<Sample>("Sample", error), nullptr);
  EXPECT_EQ(error.problem, "permission denied");
}

// Which field is wrong is the asset reader's to say (the record readers name it); the loader
// names the file and passes the reason on.
TEST_F(Assets, WrongShapeNamesTheFileAndTheReason) {
  Write("Sample", R"({"count": "three"})");
  EXPECT_EQ(engine::Resources::Load<Sample>("Sample"), nullptr);
  EXPECT_TRUE(
      log_.Contains("Malformed asset " + (dir_.path() / "resources/Sample.json").string() + ": "));
  EXPECT_TRUE(log_.Contains("type must be number, but is string"));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
}

struct Throwing {};
void from_json(const nlohmann::json& j, Throwing&) {
  if (j.contains("int")) throw 7;  // NOLINT: a reader may throw anything
  throw std::logic_error("the reader gave up");
}

// Whatever goes wrong, TryLoad reports it and Load logs it: nothing escapes to the caller.
TEST_F(Assets, NothingTheReaderThrowsEscapes) {
  // 1e400 is beyond the range of a double. Eleven characters come before it, so its last digit,
  // where the error is reported, is in column 16.
  Write("Huge", "{\n  \"count\": 1e400\n}");
  engine::AssetError error;
  EXPECT_EQ(engine::Resources::TryLoad<Sample>("Huge", error), nullptr);
  EXPECT_EQ(error.problem, "malformed JSON at line 2, column 16: number overflow parsing '1e400'");
  Write("Throwing", "{}");
  EXPECT_EQ(engine::Resources::TryLoad<Throwing>("Throwing", error), nullptr);
  EXPECT_EQ(error.problem, "the reader gave up");
  // An int has no what(), so the loader has to supply a reason of its own; the test only asks that
  // there is one.
  Write("Throwing", R"({"int": 1})");
  EXPECT_EQ(engine::Resources::TryLoad<Throwing>("Throwing", error), nullptr);
  EXPECT_FALSE(error.problem.empty());
  EXPECT_EQ(engine::Resources::Load<Sample>("Huge"), nullptr);
  EXPECT_TRUE(log_.Contains("Huge.json at line 2, column 16: number overflow"));
}

TEST_F(Assets, OnlyARegularFileOfASaneSizeIsRead) {
  const auto path = [&](const char* name) {
    return dir_.path() / "resources" / (std::string(name) + ".json");
  };
  std::filesystem::create_symlink("/dev/zero", path("Device"));
  {
    std::ofstream large(path("Large"));
    // Valid JSON behind the padding, twelve bytes over the limit, so only the size can be the
    // reason for refusing it.
    large << std::string(engine::Resources::kMaxAssetBytes, ' ') << R"({"count": 1})";
  }
  // Opening a pipe to read normally blocks until somebody opens it to write, so its kind has to be
  // found out without waiting.
  FifoGuard pipe(path("Pipe"));
  for (const auto& [name, problem] :
       {std::pair{"Device", "is not a regular file"}, std::pair{"Pipe", "is not a regular file"},
        std::pair{"Large", "is larger than 4 MiB, the most an asset may hold"}}) {
    SCOPED_TRACE(name);
    engine::AssetError error;
    EXPECT_EQ(engine::Resources::TryLoad<Sample>(name, error), nullptr);
    EXPECT_EQ(error.problem, problem);
  }
  EXPECT_FALSE(pipe.Release()) << "the read waited on the pipe";
}

}  // namespace
