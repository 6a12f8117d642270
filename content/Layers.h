#pragma once
// Physics layers of the match, and the draw order of what stands in front of the backdrop.

namespace content {

// Body parts do not collide with each other, so a loose body falls apart instead of bursting.
constexpr int kBodyLayer = 8;
// The flying blocks and the invisible rails that keep them in the middle lane; the rails
// touch nothing else.
constexpr int kObstacleLayer = 9;
constexpr int kLaneLayer = 10;
// Projectiles in flight. Arrows and bottles are triggers that count for nothing against each
// other or a ball, and a volley of them flies in a bundle; tennis balls are solid and bounce
// off each other. So the first meet neither each other nor the balls.
constexpr int kProjectileLayer = 11;
constexpr int kBallLayer = 12;

// Sorting orders: later draws on top.
constexpr int kOrderBody = 1;
constexpr int kOrderHeld = 2;     // launchers, strings, loaded and flying projectiles
constexpr int kOrderOverlay = 3;  // ice and shield
constexpr int kOrderBar = 4;
constexpr int kOrderPickup = 5;  // falling power-ups and the homing arrow
constexpr int kOrderEffect = 6;

}  // namespace content
