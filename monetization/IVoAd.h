#pragma once

// What an ads initiator starts: its ad network adapter.
class IVoAd {
 public:
  virtual ~IVoAd() = default;
  virtual void Init() = 0;
};
