// Which of SDL's audio drivers are tried, in which order, when SDL_AUDIODRIVER names none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace {

using Names = std::vector<std::string>;

TEST(AudioDriverOrder, SoundServersComeBeforeAlsaAndNothingThatPlaysNowhereIsTried) {
  struct Case {
    Names offered, tried;
  };
  const Case cases[] = {
      // Debian's SDL 2.26 in its own order.
      {{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"},
       {"pulseaudio", "pipewire", "alsa", "dsp"}},
      {{"alsa", "pulseaudio"}, {"pulseaudio", "alsa"}},
      // A phone's drivers keep SDL's order.
      {{"aaudio", "openslES", "android", "dummy"}, {"aaudio", "openslES", "android"}},
      {{"disk", "dummy"}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.offered));
    EXPECT_EQ(engine::AudioDriverOrder(c.offered), c.tried);
  }
}

}  // namespace
