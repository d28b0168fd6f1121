// RegisterGameStoredValueRules: enters the rules of the stored variables that the game reads with one.
#pragma once

// Enters into StoredValueRules, for every stored variable that the game's classes read with a kind, a
// range or words (the money and the counts, the devices, the cups and levels of a tank, a tank's and the
// field's saved elements, the player's progress, the volumes...), the rule that the read uses, so that a
// store that breaks it is refused where it is made. The program calls it once at start; a second call
// enters the same rules again.
void RegisterGameStoredValueRules();
