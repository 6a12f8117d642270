#pragma once
// What the game's code relies on in the configuration, beyond each field's kind: the divisors
// and loop bounds that must be positive, counts, money and durations that cannot be negative,
// names that cannot be empty, and the sums and products that must fit the field's type.
// One check serves the asset file and the command line's overrides alike.

class GameConfig;

// Throws RecordError naming the first field that breaks a rule and the rule it breaks.
void CheckGameConfigRules(const GameConfig& config);
