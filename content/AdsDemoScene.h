#pragma once

namespace content {

// "AdsDemo": a few shapes as a stand-in scene under the local ad network's overlays, with
// the bottom banner and the interstitial shown as soon as they load (about half a second in),
// for looking at the ad overlays headless.
void RegisterAdsDemoScene();

}  // namespace content
