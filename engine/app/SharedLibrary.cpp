/*
 * Finds a library by trying the platform's file names in order, keeps the first handle that loads,
 * and looks up symbols in it. Failure texts pass through the caller's error string, which is left
 * alone on success.
 */
#include "engine/app/SharedLibrary.h"

#include <SDL_loadso.h>
#include <SDL_platform.h>

namespace engine {

bool SharedLibrary::OpenSdlLibrary(std::string_view name, std::string& error) {
  const std::string n(name);
#if defined(__WIN32__)
  // For "SDL2_ttf" this gives "SDL2_ttf.dll".
  const std::string names[] = {n + ".dll"};
#elif defined(__APPLE__)
  const std::string names[] = {"lib" + n + "-2.0.0.dylib", n + ".framework/" + n};
#elif defined(__ANDROID__)
  const std::string names[] = {"lib" + n + ".so"};
#else
  // The versioned name is the one installed for running; the plain one comes with the
  // development files.
  const std::string names[] = {"lib" + n + "-2.0.so.0", "lib" + n + ".so"};
#endif
  // Collected apart from `error`, so a first name that fails leaves no message behind when a later
  // one opens.
  std::string failures;
  for (const std::string& candidate : names) {
    if (Open(candidate, failures)) return true;
  }
  error = "cannot load " + names[0] + " (" + failures + ")";
  return false;
}

bool SharedLibrary::Open(const std::string& fileName, std::string& error) {
  // An open library is kept whatever name is asked for now.
  if (handle_) return true;
  handle_ = SDL_LoadObject(fileName.c_str());
  if (handle_) {
    fileName_ = fileName;
    return true;
  }
  if (!error.empty()) error += "; ";
  error += SDL_GetError();
  return false;
}

void* SharedLibrary::Find(const char* symbol, std::string& error) {
  void* address = handle_ ? SDL_LoadFunction(handle_, symbol) : nullptr;
  // Only an empty error is filled, so after several failed lookups the first missing symbol is the
  // one reported.
  if (!address && error.empty()) error = fileName_ + " has no " + symbol;
  return address;
}

}  // namespace engine
