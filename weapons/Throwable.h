#pragma once
#include <cstdint>

// Kinds of thrown projectile; nothing reads it (a knife has no projectile yet).
enum class Throwable : std::int32_t { Tenis = 0, Bottle = 1, Knife = 2 };
