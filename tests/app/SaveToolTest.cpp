// The save tool: what it refuses, in one line and status 1, and that a refusal changes nothing.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TestWorld.h"
#include "app/CommandLine.h"
#include "app/SaveTool.h"
#include "engine/app/Application.h"
#include "persistence/Cryptography.h"
#include "persistence/GameData.h"
#include "persistence/SaveCodec.h"
#include "persistence/VoFile.h"

using namespace testing_support;

namespace {

// Binary mode keeps the bytes as they are, so two reads can be compared exactly. A file that can't
// be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held, and closes it before returning, so the tool under test sees the
// whole content.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The save path lies in a temporary folder made for each test, and the game's data path points
// there too, so no real save is touched.
class SaveTool : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Application::SetPersistentDataPath(dir_.path());
  }
  std::filesystem::path Save() const { return dir_.path() / "save.vo"; }
  TempDir dir_;
};

// Holds plain pointers, which is enough because the tables that use it are built from string
// literals.
struct Refusal {
  const char* json;
  const char* says;  // part of the one line
};

TEST_F(SaveTool, ImportRefusesANumberItsFieldCannotHoldAndKeepsTheOldFile) {
  // The cases fail at different stages. 1e999 is beyond a double, so the parser refuses it.
  // 3000000000 parses but is above 2147483647, the most a 32-bit integer holds, and -2147483649 is
  // one below the least. 2.5 is in range but not whole. For an array the message names the
  // element, counted from 0.
  const Refusal cases[] = {
      {R"({"money": 1e999})", "number overflow"},
      {R"({"bestscore": -1e999})", "number overflow"},
      {R"({"arrowLevel": 2.5})", "record.arrowLevel must be a whole number"},
      {R"({"arrowLevel": 3000000000})", "record.arrowLevel is out of range"},
      {R"({"killed": -2147483649})", "record.killed is out of range"},
      {R"({"healthStock": 1e300})", "record.healthStock is out of range"},
      {R"({"scoreList": [10, 1e10]})", "record.scoreList[1] is out of range"},
      {R"({"timeSinceLastLogin": {"Day": 0.5}})", "record.timeSinceLastLogin.Day"},
  };
  // The old save is written once, before the loop, and never restored. Each case therefore also
  // shows that the refusals before it left the bytes alone.
  WriteBytes(Save(), savecodec::Encode(R"({"money":7})"));
  const std::string before = ReadBytes(Save());
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.json);
    WriteBytes(dir_.path() / "in.json", c.json);
    std::ostringstream out, err;
    EXPECT_EQ(app::ImportSave((dir_.path() / "in.json").string(), Save().string(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(Save()), before);
  }
}

TEST_F(SaveTool, ShowRefusesWhatTheGameWouldNotLoad) {
  const Refusal cases[] = {
      {R"({"money":"lots"})", "record.money must be a finite number"},
      {R"({"flipX":1})", "record.flipX must be true or false"},
      {R"({"arrowLevel":2.5})", "record.arrowLevel must be a whole number"},
      {R"({"scoreList":{"a":1}})", "record.scoreList must be an array"},
      {R"([1,2])", "record must be an object"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.json);
    // The text is properly encoded, so it decodes well and the refusal must come from the check of
    // the record's fields.
    const std::string bytes = savecodec::Encode(c.json);
    WriteBytes(Save(), bytes);
    std::ostringstream out, err;
    EXPECT_EQ(app::ShowSave(Save().string(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(Save()), bytes);
  }
  // What the game would load is shown as the file holds it.
  WriteBytes(Save(), savecodec::Encode(R"({"money":3.0,"arrowLevel":2.0})"));
  // 2.0 passes as a level because its value is whole. The output keeps "3.0" and "2.0" as written,
  // which a tool that loaded the record and wrote it out anew might not do.
  std::ostringstream out, err;
  EXPECT_EQ(app::ShowSave(Save().string(), out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "{\"money\":3.0,\"arrowLevel\":2.0}\n");
}

TEST_F(SaveTool, ImportRefusesATargetThatIsNotARegularFile) {
  WriteBytes(dir_.path() / "in.json", R"({"money":5})");
  std::filesystem::create_directories(dir_.path() / "folder");
  // The link leads to a character device whose writes fail for lack of space. The tool has to look
  // through the link to see that the target is no regular file.
  std::filesystem::create_symlink("/dev/full", dir_.path() / "full");
  for (const char* name : {"folder", "full"}) {
    SCOPED_TRACE(name);
    std::ostringstream out, err;
    EXPECT_EQ(app::ImportSave((dir_.path() / "in.json").string(), (dir_.path() / name).string(),
                              out, err),
              1);
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("not a regular file"), std::string::npos) << line;
  }
  // An import that put a new file in place of the link would pass the checks on the message, so
  // the link itself is checked too.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.path() / "full"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_TRUE(log_.lines().empty());  // the tool says it once, on its own
}

// A link in the data folder to some other file, or a file that is no save: the import would
// overwrite what the player never meant to give it.
TEST_F(SaveTool, ImportReplacesOnlyASaveUnlessForced) {
  // The targets lie in a second folder, so the save path in the data folder is a link that leads
  // out of it.
  TempDir elsewhere;
  WriteBytes(dir_.path() / "in.json", R"({"money":5})");
  // The phrase is global to the process, so it is changed just for this encoding and then put
  // back. Left changed, it would make the later encodings and decodings in this test use the wrong
  // key.
  const auto underOtherKey = [] {
    const std::string stock = Cryptography::passwordHash;
    Cryptography::passwordHash = "some other phrase";
    std::string bytes = savecodec::Encode("{}");
    Cryptography::passwordHash = stock;
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"a text file", "my notes", "not a serialization stream"},
      {"a save under other cipher settings", underOtherKey(), "other cipher settings"},
      {"a record the game would not load", savecodec::Encode(R"({"money":"lots"})"),
       "record.money"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path target = elsewhere.path() / "target";
    WriteBytes(target, c.bytes);
    // From the second case on, the link of the case before is still there, and creating a link
    // over an existing name throws. Removing it takes away the link, not the file it leads to.
    std::filesystem::remove(Save());
    std::filesystem::create_symlink(target, Save());
    std::ostringstream out, err;
    EXPECT_EQ(app::ImportSave((dir_.path() / "in.json").string(), Save().string(), out, err), 1);
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("is not a readable save file"), std::string::npos) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_NE(line.find("--force"), std::string::npos) << line;
    // The first import is refused without force, so the file behind the link must still hold its
    // bytes. The forced one below relies on that, as its backup is compared with the same bytes.
    EXPECT_EQ(ReadBytes(target), c.bytes);

    std::ostringstream forcedOut, forcedErr;
    EXPECT_EQ(app::ImportSave((dir_.path() / "in.json").string(), Save().string(), forcedOut,
                              forcedErr, /*force=*/true),
              0)
        << forcedErr.str();
    // The new record is read from the target and not from the save path, which shows that the
    // import wrote through the link instead of replacing it.
    EXPECT_EQ(nlohmann::json::parse(savecodec::Decode(ReadBytes(target)))["money"], 5);
    // Forced or not, what was there is kept.
    EXPECT_EQ(ReadBytes(VoFile::BackupPathOf(Save().string())), c.bytes);
  }
  // Over a save it needs no force, and the save it replaces is the backup.
  const std::string before = ReadBytes(Save());
  WriteBytes(dir_.path() / "in.json", R"({"money":6})");
  std::ostringstream out, err;
  EXPECT_EQ(app::ImportSave((dir_.path() / "in.json").string(), Save().string(), out, err), 0)
      << err.str();
  EXPECT_EQ(ReadBytes(VoFile::BackupPathOf(Save().string())), before);
}

TEST_F(SaveTool, AFileTooLargeForASaveSaysSoAndGivesTheLimit) {
  // 20 shifted left by 20 is 20 times 1048576, or 20971520 bytes, above the limit of 16 MiB, which
  // is 16777216.
  const std::string big(20u << 20, ' ');
  WriteBytes(dir_.path() / "big.json", big);
  WriteBytes(Save(), big);
  std::ostringstream out, err;
  // No target is given, since the input is refused for its size first. The two messages differ in
  // one word: import reads a save record, show reads a save file.
  EXPECT_EQ(app::ImportSave((dir_.path() / "big.json").string(), std::nullopt, out, err), 1);
  EXPECT_EQ(err.str(), "nockout: " + (dir_.path() / "big.json").string() +
                           " is too large for a save record (the limit is 16 MiB)\n");
  std::ostringstream showOut, showErr;
  EXPECT_EQ(app::ShowSave(Save().string(), showOut, showErr), 1);
  EXPECT_EQ(showErr.str(), "nockout: " + Save().string() +
                               " is too large for a save file (the limit is 16 MiB)\n");
}

TEST(SaveToolCommandLine, ForceIsAnImportOption) {
  auto forced = app::ParseCommandLine({"save", "import", "p.json", "--force"});
  ASSERT_TRUE(forced.commandLine) << forced.error;
  EXPECT_TRUE(forced.commandLine->force);
  EXPECT_FALSE(app::ParseCommandLine({"save", "import", "p.json"}).commandLine->force);
  // A command line that is refused comes back without a value, so show does not quietly ignore an
  // option that belongs to import.
  EXPECT_FALSE(app::ParseCommandLine({"save", "show", "--force"}).commandLine);
  EXPECT_NE(app::Usage().find("--force"), std::string::npos);
}

}  // namespace
