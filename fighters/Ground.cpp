#include "fighters/Ground.h"

// Stub: to be completed.
void Ground::Clear() {
  nailedWeapons_.clear();
}
engine::Rigidbody* Ground::body() {
  return body_;
}
void Ground::OnEnable() {}
void Ground::OnDisable() {}
