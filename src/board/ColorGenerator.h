#pragma once
// The colour draw of new and recoloured balls.

class ColorGenerator {
  public:
    /// A colour of the level other than `exceptColor` (-1: none excluded). While the board is
    /// being recoloured one colour fewer is in play. `onlyNONEType` is kept for callers; it has no
    /// effect.
    static int GenColor(int maxColors, int exceptColor, bool onlyNONEType);

    /// The draw itself, over `colorCount` colours. At least one colour is always in play, so a
    /// one-colour level being recoloured still yields 0.
    static int Draw(int colorCount, int maxColors, int exceptColor);
};
