#pragma once
// A button's action that opens the page of another game.

#include <string>
#include <utility>

#include "engine/core/Component.h"

class MoreGame : public engine::Component {
 public:
  explicit MoreGame(std::string url = {}) : URLofGame(std::move(url)) { setReceivesUpdates(false); }

  // Opens the page with the platform's URL opener; nothing without an address.
  void OpenURLofGame() const;

 private:
  std::string URLofGame;
};
