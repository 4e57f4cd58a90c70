#pragma once
// The length the specials' lists of balls are given before play. A blast lists what it hits (the
// balls on its lines, around it, in view), the balls its wave pushes, and its carrier the balls it
// has yet to hit: on any board at most every ball, a few more where lines cross. ForBoard sizes
// the lists of every special on the board and in the pools when a level starts, and a special
// made later (a pool growing) sizes its own as it wakes, so that no blast grows a list in play.
#include <cstddef>

class BlastCapacity {
  public:
    /// Sizes the lists of every special made so far for a board of `balls`.
    static void ForBoard(int balls);
    /// Entries each list holds.
    static std::size_t Entries() { return entries_; }

  private:
    static std::size_t entries_;
};
