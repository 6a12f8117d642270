// Libraries opened when first needed: one that is there binds its entry points; one that is
// missing, or lacks an entry point, says which in its error.

#include <string>

#include <gtest/gtest.h>

#include "engine/app/SharedLibrary.h"

namespace {

using Init = int();

TEST(SharedLibrary, OpensAnSdlLibraryAndBindsItsEntryPoints) {
  engine::SharedLibrary library;
  std::string error;
  ASSERT_TRUE(library.OpenSdlLibrary("SDL2_ttf", error)) << error;
  EXPECT_NE(library.fileName().find("SDL2_ttf"), std::string::npos);
  Init* init = nullptr;
  EXPECT_TRUE(library.Bind(init, "TTF_WasInit", error)) << error;
  EXPECT_NE(init, nullptr);
  EXPECT_FALSE(library.Bind(init, "TTF_NoSuchFunction", error));
  EXPECT_EQ(init, nullptr);
  EXPECT_NE(error.find("has no TTF_NoSuchFunction"), std::string::npos) << error;
}

TEST(SharedLibrary, AMissingLibraryIsNamedInTheError) {
  engine::SharedLibrary library;
  std::string error;
  EXPECT_FALSE(library.OpenSdlLibrary("SDL2_nosuchpart", error));
  EXPECT_FALSE(library.isOpen());
  EXPECT_NE(error.find("cannot load libSDL2_nosuchpart"), std::string::npos) << error;
  // The same answer, once a table of it is asked for.
  struct Api {
    Init* init;
  };
  auto bind = [](engine::SharedLibrary& so, Api& api, std::string& failure) {
    return so.Bind(api.init, "Init", failure);
  };
  std::string first, second;
  EXPECT_EQ(engine::LoadSdlLibraryOnce<Api>("SDL2_nosuchpart", bind, first), nullptr);
  EXPECT_EQ(engine::LoadSdlLibraryOnce<Api>("SDL2_nosuchpart", bind, second), nullptr);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

}  // namespace
