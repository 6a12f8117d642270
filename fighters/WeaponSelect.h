#pragma once

// The launcher kind a fighter carries.
enum class WeaponSelect { Bow = 0, TenisGloves = 1, ExplosionBottles = 2 };
