/*
 * Passes the address given at construction to the application's URL opener.
 */
#include "screens/MoreGame.h"

#include "engine/app/Application.h"

void MoreGame::OpenURLofGame() const {
  if (URLofGame.empty()) return;
  engine::Application::OpenURL(URLofGame);
}
